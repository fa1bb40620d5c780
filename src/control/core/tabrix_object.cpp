#include "control/core/tabrix_object.h"

namespace tabrix {

// The container's notifications, forwarded to the control's handlers.
class TabrixObject::NotificationSink final : public IControlNotifications {
public:
    explicit NotificationSink(Tabrix& control) : control_(control) {}

    void Initialize() override { control_.Initialize(); }
    void InitProperties() override { control_.InitProperties(); }
    void ReadProperties(IPropertyStore& store) override { control_.ReadProperties(store); }
    void WriteProperties(IPropertyStore& store) override { control_.WriteProperties(store); }
    void Resize() override { control_.Resize(); }
    void Show() override { control_.Show(); }
    void Terminate() override { control_.Terminate(); }
    void ScrollChange(IScrollBar& bar) override { control_.ScrollBarChanged(bar); }
    void ScrollThumbMove(IScrollBar& bar) override { control_.ScrollBarThumbMoved(bar); }

private:
    Tabrix& control_;
};

TabrixObject::TabrixObject()
    : events_(static_cast<_Tabrix&>(*this), DIID___Tabrix), control_(&events_),
      notifications_(std::make_unique<NotificationSink>(control_)) {}

TabrixObject::~TabrixObject() = default;

HRESULT TabrixObject::QueryInterface(const IID& iid, void** object) {
    return QueryOffered(iid, object, Offered<_Tabrix>{this, {IID_IUnknown, IID_IDispatch, IID__Tabrix}},
                        Offered<IConnectionPointContainer>{this, {IID_IConnectionPointContainer}},
                        Offered<IContainedControl>{this, {IID_IContainedControl}});
}

HRESULT TabrixObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TabrixObject::GetIDsOfNames(std::span<const std::string> names, std::span<DISPID> dispids) {
    return TabrixDispatcher().GetIDsOfNames(names, dispids);
}

HRESULT TabrixObject::Invoke(DISPID dispid, WORD flags, const DISPPARAMS& params, Variant* result,
                             EXCEPINFO* excepinfo) {
    // The object stays alive through the call even if a handler inside releases the host's
    // last reference.
    ComPtr<_Tabrix> self(this);
    return TabrixDispatcher().Invoke(control_, dispid, flags, params, result, excepinfo);
}

HRESULT TabrixObject::FindConnectionPoint(const IID& iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (iid != DIID___Tabrix) return CONNECT_E_NOCONNECTION;
    *point = &events_;
    events_.AddRef();
    return S_OK;
}

HRESULT TabrixObject::SetContainer(IContainer* container) {
    if (!container) {
        control_.Detach();
        return S_OK;
    }
    if (control_.Attached()) return E_UNEXPECTED;
    return Guard([&] { control_.Attach(*container); });
}

IControlNotifications* TabrixObject::Notifications() {
    return notifications_.get();
}

} // namespace tabrix
