// The component model's root interface and a reference-counted base for objects that
// implement it. Interfaces are abstract classes; identity and casting go through
// QueryInterface with interface ids, as at any component boundary.
#pragma once

#include <atomic>
#include <initializer_list>
#include <utility>

#include "tabrix/automation/types.h"

namespace tabrix {

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// One interface an object hands out from QueryInterface: the object seen as that interface,
// and the ids that ask for it.
template <class Interface>
struct Offered {
    Interface* Pointer;
    std::initializer_list<IID> Ids;
};

// QueryInterface over the interfaces an object offers, tried in order: the first whose ids
// hold `iid` is handed out with a new reference, as exactly that interface's pointer (with
// several bases the pointers differ). IID_IUnknown belongs in one of them only, so that asking
// any interface for it gives the same pointer: the object's identity.
template <class... Interfaces>
HRESULT QueryOffered(const IID& iid, void** object, const Offered<Interfaces>&... offered) {
    if (!object) return E_POINTER;
    *object = nullptr;
    const auto handOut = [&](const auto& offer) {
        for (const IID& id : offer.Ids)
            if (id == iid) {
                offer.Pointer->AddRef();
                *object = offer.Pointer;
                return true;
            }
        return false;
    };
    return (handOut(offered) || ...) ? S_OK : E_NOINTERFACE;
}

// Owning smart pointer for interface pointers: AddRef on copy, Release on destruction.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    explicit ComPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ComPtr(const ComPtr<U>& other) : ComPtr(static_cast<T*>(other.Get())) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // Adopts a reference the caller already owns (the result of a factory or QueryInterface).
    static ComPtr Adopt(T* p) {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    // Gives up ownership without releasing.
    T* Detach() { return std::exchange(p_, nullptr); }

    void Reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

    // QueryInterface for the interface I with id iid; empty when not supported.
    template <class I>
    ComPtr<I> As(const IID& iid) const {
        void* out = nullptr;
        if (!p_ || Failed(p_->QueryInterface(iid, &out))) return {};
        return ComPtr<I>::Adopt(static_cast<I*>(out));
    }

private:
    T* p_ = nullptr;
};

// Counts live component objects and server locks, for DllCanUnloadNow.
class ModuleLifetime {
public:
    static void ObjectCreated() { objects_.fetch_add(1); }
    static void ObjectDestroyed() { objects_.fetch_sub(1); }
    static void Lock(bool lock) { lock ? locks_.fetch_add(1) : locks_.fetch_sub(1); }
    static long LiveObjects() { return objects_.load(); }
    static long Locks() { return locks_.load(); }

private:
    static inline std::atomic<long> objects_{0};
    static inline std::atomic<long> locks_{0};
};

// Reference counting for an implementation class. The count starts at zero: whoever creates
// the object takes the first reference (ComPtr(new X) or an explicit AddRef).
class RefCounted {
public:
    RefCounted() { ModuleLifetime::ObjectCreated(); }
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG AddRefImpl() { return ++refs_; }
    ULONG ReleaseImpl() {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~RefCounted() { ModuleLifetime::ObjectDestroyed(); }

private:
    std::atomic<ULONG> refs_{0};
};

} // namespace tabrix
