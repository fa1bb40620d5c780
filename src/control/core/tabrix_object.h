// The automation object around the control: identity and reference counting, late binding
// through the member table, the early-bound interface, the event connection point, and the
// link to the container whose notifications it forwards to the control.
#pragma once

#include "control/core/tabrix.h"
#include "tabrix/automation/connection_point.h"
#include "tabrix/automation/member_table.h"
#include "tabrix/platform/container.h"
#include "tabrix/tabrix_interface.h"

namespace tabrix {

// The late-binding table and the events, in interface order (generated).
std::span<const Member<Tabrix>> TabrixMemberTable();
std::span<const MemberInfo> TabrixEventTable();
const MemberDispatcher<Tabrix>& TabrixDispatcher();

class TabrixObject final : public _Tabrix,
                           public IConnectionPointContainer,
                           public IContainedControl,
                           private RefCounted {
public:
    TabrixObject();

    // IUnknown
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }

    // IDispatch
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetIDsOfNames(std::span<const std::string> names, std::span<DISPID> dispids) override;
    HRESULT Invoke(DISPID dispid, WORD flags, const DISPPARAMS& params, Variant* result,
                   EXCEPINFO* excepinfo) override;

    // _Tabrix (generated): each override forwards to the control through Guard.
#include "tabrix_dual.inc"

    // IConnectionPointContainer
    HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) override;

    // IContainedControl
    HRESULT SetContainer(IContainer* container) override;
    IControlNotifications* Notifications() override;

    Tabrix& Control() {
        return control_;
    }

private:
    ~TabrixObject() override;

    // Runs f, turning an AutomationError into its HRESULT with the thread's error information.
    template <class F>
    HRESULT Guard(F&& f) {
        try {
            f();
            return S_OK;
        } catch (const AutomationError& e) {
            SetErrorInfo(e);
            return e.Result();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    class NotificationSink;
    ConnectionPoint events_;
    Tabrix control_;
    std::unique_ptr<NotificationSink> notifications_;
};

} // namespace tabrix
