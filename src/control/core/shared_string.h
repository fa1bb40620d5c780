// An immutable, reference-counted string one pointer wide. Cells hold three strings (text, key,
// font name) and a grid holds hundreds of thousands of cells: copying a format or a row shares
// the characters instead of duplicating them, and an empty string allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace tabrix {

class SharedString {
public:
    SharedString() = default;
    SharedString(std::string_view text) : rep_(Make(text)) {}
    SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
    SharedString(const char* text) : SharedString(std::string_view(text)) {}
    SharedString(const SharedString& other) : rep_(other.rep_) { Retain(rep_); }
    SharedString(SharedString&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    ~SharedString() { Release(); }

    SharedString& operator=(const SharedString& other) {
        SharedString(other).Swap(*this);
        return *this;
    }
    SharedString& operator=(SharedString&& other) noexcept {
        SharedString(std::move(other)).Swap(*this);
        return *this;
    }
    void Swap(SharedString& other) noexcept { std::swap(rep_, other.rep_); }

    std::string_view View() const {
        return rep_ ? std::string_view(rep_->Chars(), rep_->size) : std::string_view();
    }
    std::string Str() const { return std::string(View()); }
    operator std::string_view() const { return View(); }
    bool Empty() const { return rep_ == nullptr; }
    std::size_t Size() const { return rep_ ? rep_->size : 0; }

    // The string as one word, for holders that keep it beside other kinds of content (a cell's
    // text): Detach hands the reference out, Adopt takes one back, Retain adds one. The word is
    // a pointer from operator new, so its lowest bit is always clear.
    void* Detach() { return std::exchange(rep_, nullptr); }
    static SharedString Adopt(void* word) {
        SharedString s;
        s.rep_ = static_cast<Rep*>(word);
        return s;
    }
    static void Retain(void* word) {
        if (word) static_cast<Rep*>(word)->AddRef();
    }
    static std::string_view ViewOf(const void* word) {
        auto* rep = static_cast<Rep*>(const_cast<void*>(word));
        return rep ? std::string_view(rep->Chars(), rep->size) : std::string_view();
    }

    friend bool operator==(const SharedString& a, const SharedString& b) {
        return a.rep_ == b.rep_ || a.View() == b.View();
    }
    friend bool operator==(const SharedString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const SharedString& a, const char* b) { return a.View() == std::string_view(b); }

private:
    // Header followed by the characters and a terminating NUL, in one allocation. The header is
    // eight bytes, so that an eight-character text takes the C library's 32-byte block rather
    // than the next size up. The count is not atomic: the control lives on one user-interface
    // thread. A count that reaches its maximum stays there, and the string then lives as long
    // as the program: more holders than that cannot wrap it.
    struct Rep {
        std::uint32_t refs;
        std::uint32_t size;
        char* Chars() { return reinterpret_cast<char*>(this + 1); }
        void AddRef() {
            if (refs != Pinned) ++refs;
        }
        bool Drop() { return refs != Pinned && --refs == 0; } // true for the last reference
    };
    static constexpr std::uint32_t Pinned = UINT32_MAX;

    // A text longer than the header can count is refused as one that cannot be had.
    static Rep* Make(std::string_view text) {
        if (text.empty()) return nullptr;
        if (text.size() > UINT32_MAX) throw std::bad_alloc();
        void* memory = ::operator new(sizeof(Rep) + text.size() + 1);
        Rep* rep = new (memory) Rep{1, static_cast<std::uint32_t>(text.size())};
        std::memcpy(rep->Chars(), text.data(), text.size());
        rep->Chars()[text.size()] = '\0';
        return rep;
    }
    void Release() {
        if (rep_ && rep_->Drop()) {
            rep_->~Rep();
            ::operator delete(rep_);
        }
        rep_ = nullptr;
    }

    Rep* rep_ = nullptr;
};

} // namespace tabrix
