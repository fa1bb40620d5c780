/*
 * Keeps the sinks connected to one event interface and calls them when an event is raised. Advise
 * stores a sink and hands out the cookie that Unadvise needs to remove it. Cookies count upwards,
 * so a sink advised twice has two entries and is called twice.
 */
#include "tabrix/automation/connection_point.h"

#include <algorithm>

namespace tabrix {

HRESULT ConnectionPoint::QueryInterface(const IID& iid, void** object) {
    return QueryOffered(iid, object, Offered<IConnectionPoint>{this, {IID_IUnknown, IID_IConnectionPoint}});
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    void* out = nullptr;
    // The sink implements the event interface; as a dispatch-only interface that is IDispatch.
    if (Failed(sink->QueryInterface(iid_, &out)) && Failed(sink->QueryInterface(IID_IDispatch, &out)))
        return CONNECT_E_CANNOTCONNECT;
    sinks_.push_back(Sink{nextCookie_, ComPtr<IDispatch>::Adopt(static_cast<IDispatch*>(out))});
    *cookie = nextCookie_++;
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.Cookie == cookie; });
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    sinks_.erase(it);
    return S_OK;
}

void ConnectionPoint::Raise(DISPID dispid, std::span<const Variant> args) {
    if (sinks_.empty()) return;
    // Copy the targets before calling out: a handler may call Advise or Unadvise, and changing
    // sinks_ would break a loop over it.
    std::vector<ComPtr<IDispatch>> targets;
    targets.reserve(sinks_.size());
    for (const Sink& s : sinks_)
        targets.push_back(s.Target);
    DISPPARAMS params{args};
    for (const ComPtr<IDispatch>& target : targets) {
        EXCEPINFO ignored;
        // The result is dropped, so one failing sink does not keep the event from the others.
        target->Invoke(dispid, DISPATCH_METHOD, params, nullptr, &ignored);
    }
}

} // namespace tabrix
