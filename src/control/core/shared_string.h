// An immutable, reference-counted string one pointer wide. Cells hold three strings (text, key,
// font name) and a grid holds hundreds of thousands of cells: copying a format or a row shares
// the characters instead of duplicating them, and an empty string allocates nothing.
#pragma once

#include <cstddef>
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
    SharedString(const SharedString& other) : rep_(other.rep_) {
        if (rep_) ++rep_->refs;
    }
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
        if (word) ++static_cast<Rep*>(word)->refs;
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
    // Header followed by the characters and a terminating NUL, in one allocation. The count is
    // not atomic: the control lives on one user-interface thread.
    struct Rep {
        std::size_t refs;
        std::size_t size;
        char* Chars() { return reinterpret_cast<char*>(this + 1); }
    };

    static Rep* Make(std::string_view text) {
        if (text.empty()) return nullptr;
        void* memory = ::operator new(sizeof(Rep) + text.size() + 1);
        Rep* rep = new (memory) Rep{1, text.size()};
        std::memcpy(rep->Chars(), text.data(), text.size());
        rep->Chars()[text.size()] = '\0';
        return rep;
    }
    void Release() {
        if (rep_ && --rep_->refs == 0) {
            rep_->~Rep();
            ::operator delete(rep_);
        }
        rep_ = nullptr;
    }

    Rep* rep_ = nullptr;
};

} // namespace tabrix
