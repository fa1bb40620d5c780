// Member tables and the dispatcher that serves IDispatch from one.
//
// A member table is plain static data, one entry per accessor: a property's get and put are two
// entries sharing a name and a dispatch id. Each entry lists its parameters in natural order —
// for a put or putref the new value is the last parameter — and is bound to a handler. The
// dispatcher looks members up by name (any case) and by id, checks and converts the arguments,
// calls the handler with exactly one converted Variant per parameter, writes by-reference
// arguments back to the caller and turns raised errors into DISP_E_EXCEPTION.
//
// Results of Invoke: DISP_E_MEMBERNOTFOUND for an unknown id or an accessor the member lacks;
// DISP_E_BADPARAMCOUNT for too few or too many arguments; DISP_E_PARAMNOTOPTIONAL for a
// required argument passed as Missing; DISP_E_EXCEPTION, with EXCEPINFO filled in, when an
// argument does not convert to its parameter's type (13, 6 or 94, as the conversion raised
// it) or the handler raises. By-reference arguments are written back only after the handler
// returned normally.
//
// Tables are meant to be written by a generator or an X-macro list; the same entries can be
// enumerated in order to produce an early-bound interface or type library text.
#pragma once

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/variant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrix {

enum class MemberKind : std::uint8_t { Get = 0, Put = 1, PutRef = 2, Method = 3 };

struct ParamInfo {
    const char* Name = "";
    // The type the argument is converted to before the handler sees it; VT_VARIANT passes the
    // value as it comes (references resolved), VT_ARRAY | VT_VARIANT a safe array of variants.
    VARTYPE Type = VT_VARIANT;
    bool Optional = false;
    bool ByRef = false; // the handler may change the argument; the change reaches the caller
    // The default of an optional parameter as text, converted to Type by the variant rules
    // ("1", "False", "13369376"); null for none, in which case an omitted argument reaches the
    // handler as Variant::Missing().
    const char* Default = nullptr;
    // The declared type as the interface names it ("OLE_COLOR", "tbCellModeEnum"), for
    // generated interface text; null when the VARTYPE says it all.
    const char* TypeName = nullptr;
};

struct MemberInfo {
    const char* Name = "";
    DISPID Id = DISPID_UNKNOWN;
    MemberKind Kind = MemberKind::Method;
    std::span<const ParamInfo> Params;
    VARTYPE Result = VT_EMPTY; // VT_EMPTY: no result; VT_VARIANT: the handler's value as it is
    bool Hidden = false;
    const char* ResultTypeName = nullptr; // as ParamInfo::TypeName
};

// A handler receives the object and one converted argument per parameter, in order, and
// returns the result (ignored for puts and for members without one). The arguments last for
// the call: a text argument may be lent from the caller's variant (see Variant::Lend), so a
// handler copies what it keeps and returns no argument moved.
template <class T>
using MemberHandler = Variant (*)(T& object, std::span<Variant> args);

template <class T>
struct Member {
    MemberInfo Info;
    MemberHandler<T> Handler = nullptr;
};

namespace detail {

// Lookup by name and by (id, kind) over a table; independent of the object type.
class MemberIndex {
public:
    void Add(const MemberInfo& info, std::size_t position);
    // The id of the member with this name in any case; DISPID_UNKNOWN when none.
    DISPID IdOfName(std::string_view name) const;
    // Position of the entry that serves a call with these flags; -1 when the id is unknown,
    // -2 when the id is known but no entry fits the flags.
    std::ptrdiff_t Resolve(DISPID id, WORD flags) const;

private:
    // A member's entries by kind (MemberKind as the index); -1 for a kind it lacks.
    using Slots = std::array<std::int32_t, 4>;
    const Slots* SlotsOf(DISPID id) const; // null for an unknown id

    std::unordered_map<std::string, DISPID> byName_; // lower-case name
    // Ids from 0 to DenseIds - 1 index this array, so that a call finds its member in constant
    // time: tables number their members from 1 upwards. Gaps hold no entry.
    static constexpr DISPID DenseIds = 1024;
    std::vector<Slots> dense_;
    std::vector<std::pair<DISPID, Slots>> sparse_; // the other ids (DISPID_ABOUTBOX), sorted
};

using ErasedCall = Variant (*)(void* context, std::span<Variant> args);

// Argument checking and conversion, the call, write-back and error translation.
HRESULT InvokeEntry(const MemberInfo& info, const DISPPARAMS& params, Variant* result, EXCEPINFO* excepinfo,
                    const std::string& source, ErasedCall call, void* context);

HRESULT IdsOfNames(const MemberIndex& index, std::span<const std::string> names, std::span<DISPID> dispids);

} // namespace detail

template <class T>
class MemberDispatcher {
public:
    // members must outlive the dispatcher (static tables do). source names the object in
    // EXCEPINFO ("TabrixLib.Tabrix").
    explicit MemberDispatcher(std::span<const Member<T>> members, std::string source = {})
        : members_(members), source_(std::move(source)) {
        for (std::size_t i = 0; i < members_.size(); ++i)
            index_.Add(members_[i].Info, i);
    }

    // The table in its order.
    std::span<const Member<T>> Members() const { return members_; }

    DISPID IdOfName(std::string_view name) const { return index_.IdOfName(name); }

    // The entry a call with these flags would reach, or null.
    const Member<T>* Find(DISPID id, WORD flags) const {
        std::ptrdiff_t at = index_.Resolve(id, flags);
        return at >= 0 ? &members_[static_cast<std::size_t>(at)] : nullptr;
    }

    HRESULT GetIDsOfNames(std::span<const std::string> names, std::span<DISPID> dispids) const {
        return detail::IdsOfNames(index_, names, dispids);
    }

    HRESULT Invoke(T& object, DISPID id, WORD flags, const DISPPARAMS& params, Variant* result,
                   EXCEPINFO* excepinfo) const {
        std::ptrdiff_t at = index_.Resolve(id, flags);
        if (at < 0) return DISP_E_MEMBERNOTFOUND;
        const Member<T>& member = members_[static_cast<std::size_t>(at)];
        if (!member.Handler) return E_NOTIMPL;
        struct Context {
            T* object;
            MemberHandler<T> handler;
        } context{&object, member.Handler};
        auto call = [](void* c, std::span<Variant> args) -> Variant {
            auto* ctx = static_cast<Context*>(c);
            return ctx->handler(*ctx->object, args);
        };
        return detail::InvokeEntry(member.Info, params, result, excepinfo, source_, call, &context);
    }

private:
    std::span<const Member<T>> members_;
    std::string source_;
    detail::MemberIndex index_;
};

// IDispatch served from a member table: an object class T derives its dispatch interface
// Interface through this, and provides `static const MemberDispatcher<T>& Dispatcher()`.
template <class T, class Interface>
class TableDispatch : public Interface {
public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetIDsOfNames(std::span<const std::string> names, std::span<DISPID> dispids) override {
        return T::Dispatcher().GetIDsOfNames(names, dispids);
    }
    HRESULT Invoke(DISPID dispid, WORD flags, const DISPPARAMS& params, Variant* result,
                   EXCEPINFO* excepinfo) override {
        return T::Dispatcher().Invoke(static_cast<T&>(*this), dispid, flags, params, result, excepinfo);
    }

protected:
    ~TableDispatch() = default;
};

// The common shape of a property get on an interface: the value into the caller's pointer.
template <class V>
HRESULT GetInto(V* out, const V& value) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

} // namespace tabrix
