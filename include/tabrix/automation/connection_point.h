// Outgoing interfaces: a host connects an event sink (an IDispatch implementing the object's
// event interface) to the object's connection point and receives the events as Invoke calls.
#pragma once

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/unknown.h"

#include <span>
#include <vector>

namespace tabrix {

// {B196B286-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPoint = {
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
// {B196B284-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

class IConnectionPoint : public IUnknown {
public:
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    // Connects sink, which must answer QueryInterface for the event interface or IDispatch;
    // cookie receives the connection's number (never 0).
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that names no connection.
    virtual HRESULT Unadvise(DWORD cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
public:
    // CONNECT_E_NOCONNECTION when the object has no connection point for iid.
    virtual HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// The connection point of one event interface, held by the object that raises the events. Its
// reference count is the owner's (owner forwards AddRef and Release).
class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(IUnknown& owner, const IID& eventInterface) : owner_(owner), iid_(eventInterface) {}

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return owner_.AddRef(); }
    ULONG Release() override { return owner_.Release(); }
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    // Calls every connected sink in the order of connection. A sink may connect or disconnect
    // sinks while it runs: the call goes to the sinks connected when the raise began. Errors
    // returned by sinks are ignored, as hosts expect of events.
    void Raise(DISPID dispid, std::span<const Variant> args);
    std::size_t Connections() const { return sinks_.size(); }
    void DisconnectAll() { sinks_.clear(); }

private:
    struct Sink {
        DWORD Cookie;
        ComPtr<IDispatch> Target;
    };
    IUnknown& owner_;
    IID iid_;
    std::vector<Sink> sinks_;
    DWORD nextCookie_ = 1;
};

} // namespace tabrix
