// The late-binding member table and the event table, generated from the member list.
#include "control/core/tabrix_object.h"

namespace tabrix {

namespace {

// An object argument as the interface the member expects: Nothing gives null, an object
// without that interface is Type mismatch.
template <class I>
ComPtr<I> QueryObject(const Variant& v) {
    ComPtr<IUnknown> object = v.AsUnknown();
    if (!object) return {};
    ComPtr<I> typed;
    if constexpr (std::is_same_v<I, IFontDisp>)
        typed = object.template As<I>(IID_IFontDisp);
    else
        typed = object.template As<I>(IID_IPictureDisp);
    if (!typed) throw AutomationError(Err::TypeMismatch);
    return typed;
}

#include "tabrix_dispatch.inc"

} // namespace

std::span<const Member<Tabrix>> TabrixMemberTable() {
    return TabrixMembers;
}

std::span<const MemberInfo> TabrixEventTable() {
    return TabrixEvents;
}

const MemberDispatcher<Tabrix>& TabrixDispatcher() {
    static const MemberDispatcher<Tabrix> dispatcher(TabrixMembers, "TabrixLib.Tabrix");
    return dispatcher;
}

} // namespace tabrix
