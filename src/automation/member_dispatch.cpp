// The part of the member dispatcher that does not depend on the object type: lookup, argument
// binding and conversion, write-back of by-reference arguments, error translation.
#include "tabrix/automation/error.h"
#include "tabrix/automation/member_table.h"
#include "tabrix/automation/strings.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace tabrix::detail {

namespace {
constexpr std::size_t KindSlot(MemberKind kind) {
    return static_cast<std::size_t>(kind);
}

void Fill(EXCEPINFO* excepinfo, const AutomationError& e, const std::string& source) {
    if (!excepinfo) return;
    excepinfo->Number = e.Number();
    excepinfo->Scode = e.Result();
    excepinfo->Source = source;
    excepinfo->Description = e.Description();
}

// The caller's argument for parameter i of total, or null when the caller left it out. A put's
// new value, always the last argument given, goes to the last parameter, so that optional index
// parameters may be left out before it.
const Variant* Bound(bool put, std::span<const Variant> given, std::size_t total, std::size_t i) {
    if (put && !given.empty()) {
        if (i == total - 1) return &given.back();
        return i < given.size() - 1 ? &given[i] : nullptr;
    }
    return i < given.size() ? &given[i] : nullptr;
}

// What an omitted optional parameter receives.
Variant DefaultOf(const ParamInfo& p) {
    if (!p.Default) return Variant::Missing();
    Variant text = Variant::String(p.Default);
    return p.Type == VT_VARIANT ? text : text.ChangeType(p.Type);
}

// The converted arguments of one call, built in place for the parameter counts members have,
// so that a call allocates nothing for them.
class Arguments {
public:
    explicit Arguments(std::size_t count)
        : slots_(count <= InPlace ? reinterpret_cast<Variant*>(inPlace_)
                                  : static_cast<Variant*>(::operator new(count * sizeof(Variant)))) {}
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;
    ~Arguments() {
        for (std::size_t i = built_; i-- > 0;)
            slots_[i].~Variant();
        if (slots_ != reinterpret_cast<Variant*>(inPlace_)) ::operator delete(slots_);
    }

    // Appends the variant make() returns, built where it stays.
    template <class Make>
    void Add(Make&& make) {
        ::new (static_cast<void*>(slots_ + built_)) Variant(make());
        ++built_;
    }
    std::span<Variant> All() { return {slots_, built_}; }

private:
    static constexpr std::size_t InPlace = 8;
    alignas(Variant) unsigned char inPlace_[InPlace * sizeof(Variant)];
    Variant* slots_;
    std::size_t built_ = 0;
};
} // namespace

void MemberIndex::Add(const MemberInfo& info, std::size_t position) {
    std::string key = LowerCase(info.Name);
    auto [named, added] = byName_.emplace(key, info.Id);
    // One name, one id: a property's accessors share theirs.
    assert(added || named->second == info.Id);
    (void)added;
    (void)named;
    Slots* slots = nullptr;
    if (info.Id >= 0 && info.Id < DenseIds) {
        const auto at = static_cast<std::size_t>(info.Id);
        if (dense_.size() <= at) dense_.resize(at + 1, Slots{-1, -1, -1, -1});
        slots = &dense_[at];
    } else {
        auto it = std::lower_bound(sparse_.begin(), sparse_.end(), info.Id,
                                   [](const auto& entry, DISPID id) { return entry.first < id; });
        if (it == sparse_.end() || it->first != info.Id)
            it = sparse_.insert(it, {info.Id, Slots{-1, -1, -1, -1}});
        slots = &it->second;
    }
    std::int32_t& slot = (*slots)[KindSlot(info.Kind)];
    assert(slot < 0 && "an accessor is listed twice");
    if (slot < 0) slot = static_cast<std::int32_t>(position);
}

DISPID MemberIndex::IdOfName(std::string_view name) const {
    auto it = byName_.find(LowerCase(name));
    return it == byName_.end() ? DISPID_UNKNOWN : it->second;
}

const MemberIndex::Slots* MemberIndex::SlotsOf(DISPID id) const {
    if (static_cast<std::uint32_t>(id) < dense_.size()) {
        const Slots& slots = dense_[static_cast<std::size_t>(id)];
        const bool any = slots[0] >= 0 || slots[1] >= 0 || slots[2] >= 0 || slots[3] >= 0;
        return any ? &slots : nullptr;
    }
    auto it = std::lower_bound(sparse_.begin(), sparse_.end(), id,
                               [](const auto& entry, DISPID key) { return entry.first < key; });
    return it != sparse_.end() && it->first == id ? &it->second : nullptr;
}

std::ptrdiff_t MemberIndex::Resolve(DISPID id, WORD flags) const {
    const Slots* found = SlotsOf(id);
    if (!found) return -1;
    const Slots& slots = *found;
    auto has = [&](MemberKind k) { return slots[KindSlot(k)] >= 0; };
    auto at = [&](MemberKind k) { return std::ptrdiff_t{slots[KindSlot(k)]}; };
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
    for (std::size_t i = 1; i < names.size(); ++i)
        dispids[i] = DISPID_UNKNOWN;
    return dispids[0] == DISPID_UNKNOWN || names.size() > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT InvokeEntry(const MemberInfo& info, const DISPPARAMS& params, Variant* result, EXCEPINFO* excepinfo,
                    const std::string& source, ErasedCall call, void* context) {
    const std::span<const ParamInfo> formal = info.Params;
    const std::span<const Variant> given = params.Args;
    const std::size_t total = formal.size();
    std::size_t required = 0;
    for (const ParamInfo& p : formal)
        required += p.Optional ? 0 : 1;
    if (given.size() > total || given.size() < required) return DISP_E_BADPARAMCOUNT;
    const bool put = info.Kind == MemberKind::Put || info.Kind == MemberKind::PutRef;

    try {
        // Arguments of the parameter's type pass as they are (texts lent, not copied); the
        // others convert.
        Arguments args(total);
        for (std::size_t i = 0; i < total; ++i) {
            const ParamInfo& p = formal[i];
            const Variant* arg = Bound(put, given, total, i);
            if (!arg || arg->IsMissing()) {
                if (!p.Optional) return DISP_E_PARAMNOTOPTIONAL;
                args.Add([&] { return DefaultOf(p); });
            } else {
                args.Add([&] { return arg->Lend(p.Type); });
            }
        }

        Variant value = call(context, args.All());

        // Changes the handler made to by-reference arguments go back to the caller's storage;
        // an argument the caller passed by value keeps its value.
        for (std::size_t i = 0; i < total; ++i) {
            if (!formal[i].ByRef) continue;
            const Variant* arg = Bound(put, given, total, i);
            if (arg && arg->IsByRef()) arg->StoreThrough(args.All()[i]);
        }

        bool hasResult = info.Kind == MemberKind::Get || info.Kind == MemberKind::Method;
        if (result) {
            if (!hasResult || info.Result == VT_EMPTY) {
                *result = Variant();
            } else if (info.Result == VT_VARIANT) {
                *result = std::move(value);
            } else {
                *result = std::move(value).ChangeType(info.Result);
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
