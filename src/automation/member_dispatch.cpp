// The part of the member dispatcher that does not depend on the object type: lookup, argument
// binding and conversion, write-back of by-reference arguments, error translation.
#include <cassert>
#include <new>
#include <vector>

#include "tabrix/automation/error.h"
#include "tabrix/automation/member_table.h"
#include "tabrix/automation/strings.h"

namespace tabrix::detail {

namespace {
constexpr std::size_t KindSlot(MemberKind kind) { return static_cast<std::size_t>(kind); }

void Fill(EXCEPINFO* excepinfo, const AutomationError& e, const std::string& source) {
    if (!excepinfo) return;
    excepinfo->Number = e.Number();
    excepinfo->Scode = e.Result();
    excepinfo->Source = source;
    excepinfo->Description = e.Description();
}

// Binds the caller's arguments to the parameters. For puts the new value, always the last
// argument given, goes to the last parameter, so optional index parameters may be left out
// before it. Slots of parameters the caller left out stay null.
std::vector<const Variant*> Bind(const MemberInfo& info, std::span<const Variant> args) {
    std::vector<const Variant*> bound(info.Params.size(), nullptr);
    bool put = info.Kind == MemberKind::Put || info.Kind == MemberKind::PutRef;
    std::size_t leading = put && !args.empty() ? args.size() - 1 : args.size();
    for (std::size_t i = 0; i < leading; ++i) bound[i] = &args[i];
    if (put && !args.empty()) bound.back() = &args.back();
    return bound;
}
} // namespace

void MemberIndex::Add(const MemberInfo& info, std::size_t position) {
    std::string key = LowerCase(info.Name);
    auto [named, added] = byName_.emplace(key, info.Id);
    // One name, one id: a property's accessors share theirs.
    assert(added || named->second == info.Id);
    (void)added;
    (void)named;
    auto [slots, fresh] = byId_.try_emplace(info.Id);
    if (fresh) slots->second.fill(-1);
    std::ptrdiff_t& slot = slots->second[KindSlot(info.Kind)];
    assert(slot < 0 && "an accessor is listed twice");
    if (slot < 0) slot = static_cast<std::ptrdiff_t>(position);
}

DISPID MemberIndex::IdOfName(std::string_view name) const {
    auto it = byName_.find(LowerCase(name));
    return it == byName_.end() ? DISPID_UNKNOWN : it->second;
}

std::ptrdiff_t MemberIndex::Resolve(DISPID id, WORD flags) const {
    auto it = byId_.find(id);
    if (it == byId_.end()) return -1;
    const auto& slots = it->second;
    auto has = [&](MemberKind k) { return slots[KindSlot(k)] >= 0; };
    auto at = [&](MemberKind k) { return slots[KindSlot(k)]; };
    // Callers that cannot tell a method from a property get pass both flags.
    if ((flags & DISPATCH_METHOD) && has(MemberKind::Method)) return at(MemberKind::Method);
    if ((flags & DISPATCH_PROPERTYGET) && has(MemberKind::Get)) return at(MemberKind::Get);
    // An object assignment may reach a property that only has a put, and a value assignment
    // one that only has a putref; the conversion of the value then decides.
    if (flags & DISPATCH_PROPERTYPUTREF) {
        if (has(MemberKind::PutRef)) return at(MemberKind::PutRef);
        if (has(MemberKind::Put)) return at(MemberKind::Put);
    }
    if (flags & DISPATCH_PROPERTYPUT) {
        if (has(MemberKind::Put)) return at(MemberKind::Put);
        if (has(MemberKind::PutRef)) return at(MemberKind::PutRef);
    }
    return -2;
}

HRESULT IdsOfNames(const MemberIndex& index, std::span<const std::string> names, std::span<DISPID> dispids) {
    if (names.empty() || dispids.size() < names.size()) return E_INVALIDARG;
    dispids[0] = index.IdOfName(names[0]);
    // Named arguments are not supported: their names are unknown.
    for (std::size_t i = 1; i < names.size(); ++i) dispids[i] = DISPID_UNKNOWN;
    return dispids[0] == DISPID_UNKNOWN || names.size() > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT InvokeEntry(const MemberInfo& info, const DISPPARAMS& params, Variant* result, EXCEPINFO* excepinfo,
                    const std::string& source, ErasedCall call, void* context) {
    const std::size_t total = info.Params.size();
    std::size_t required = 0;
    for (const ParamInfo& p : info.Params) required += p.Optional ? 0 : 1;
    if (params.Args.size() > total || params.Args.size() < required) return DISP_E_BADPARAMCOUNT;

    try {
        std::vector<const Variant*> bound = Bind(info, params.Args);
        std::vector<Variant> args;
        args.reserve(total);
        for (std::size_t i = 0; i < total; ++i) {
            const ParamInfo& p = info.Params[i];
            const Variant* given = bound[i];
            if (!given || given->IsMissing()) {
                if (!p.Optional) return DISP_E_PARAMNOTOPTIONAL;
                if (!p.Default) {
                    args.push_back(Variant::Missing());
                } else {
                    Variant text = Variant::String(p.Default);
                    args.push_back(p.Type == VT_VARIANT ? text : text.ChangeType(p.Type));
                }
                continue;
            }
            args.push_back(given->ChangeType(p.Type));
        }

        Variant value = call(context, args);

        // Changes the handler made to by-reference arguments go back to the caller's storage;
        // an argument the caller passed by value keeps its value.
        for (std::size_t i = 0; i < total; ++i) {
            if (info.Params[i].ByRef && bound[i] && bound[i]->IsByRef()) bound[i]->StoreThrough(args[i]);
        }

        bool hasResult = info.Kind == MemberKind::Get || info.Kind == MemberKind::Method;
        if (result) {
            if (!hasResult || info.Result == VT_EMPTY) {
                *result = Variant();
            } else if (info.Result == VT_VARIANT) {
                *result = std::move(value);
            } else {
                *result = value.ChangeType(info.Result);
            }
        }
        return S_OK;
    } catch (const AutomationError& e) {
        Fill(excepinfo, e, source);
    } catch (const std::bad_alloc&) {
        Fill(excepinfo, AutomationError(Err::OutOfMemory), source);
    } catch (const std::exception& e) {
        Fill(excepinfo, AutomationError::FromHResult(E_FAIL, e.what()), source);
    }
    return DISP_E_EXCEPTION;
}

} // namespace tabrix::detail
