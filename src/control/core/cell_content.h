// What a cell holds besides its format, in one word. Most cells hold nothing or only a text, so
// the word is empty, or it is the text itself (a SharedString's word); a cell that also has a
// key, a picture, a disabled check box or span fields points to a CellExtra record instead,
// marked by the word's lowest bit. Reading a text costs one test; a default cell costs nothing
// beyond the word.
#pragma once

#include "control/core/shared_string.h"
#include "tabrix/automation/picture.h"
#include "tabrix/automation/types.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace tabrix {

struct CellExtra {
    SharedString Text;
    SharedString Key; // the host's string; never drawn
    ComPtr<IPictureDisp> Picture;
    short CheckDisabled = 0;              // bitwise NOT of the public CheckEnable: 0 means enabled
    short RowSpan = 0;                    // in a span's parent cell: rows covered (0 or 1: none)
    short ColSpan = 0;                    // in a span's parent cell: columns covered (0: none)
    short ParentRowOffset = 0;            // in a covered cell: row offset to the parent, <= 0
    short ParentColOffset = 0;            // in a covered cell: column offset to the parent, <= 0
    VARIANT_BOOL Covered = VARIANT_FALSE; // lies inside another cell's span
};

class CellContent {
public:
    CellContent() = default;
    CellContent(const CellContent& other) : word_(other.word_) {
        if (IsExtra())
            word_ = Tag(new CellExtra(*other.Extra()));
        else
            SharedString::Retain(Raw());
    }
    CellContent(CellContent&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
    CellContent& operator=(CellContent other) noexcept {
        std::swap(word_, other.word_);
        return *this;
    }
    ~CellContent() {
        if (word_) Clear(); // most cells hold nothing: no call for them
    }

    // Empty text, key and picture; check box enabled; no span fields.
    void Clear() {
        if (IsExtra())
            delete Extra();
        else
            SharedString::Adopt(Raw()); // releases it
        word_ = 0;
    }

    std::string_view Text() const { return IsExtra() ? Extra()->Text.View() : SharedString::ViewOf(Raw()); }
    void SetText(std::string_view text) {
        SharedString made(text); // may run out of memory: nothing changes then
        if (IsExtra()) {
            Extra()->Text = std::move(made);
        } else {
            SharedString::Adopt(Raw());
            word_ = reinterpret_cast<std::uintptr_t>(made.Detach());
        }
    }

    std::string_view Key() const { return IsExtra() ? Extra()->Key.View() : std::string_view(); }
    void SetKey(std::string_view key) {
        SharedString made(key);
        if (IsExtra() || !key.empty()) MakeExtra().Key = std::move(made);
    }

    const ComPtr<IPictureDisp>& Picture() const { return IsExtra() ? Extra()->Picture : NoPicture(); }
    void SetPicture(const ComPtr<IPictureDisp>& picture) {
        if (IsExtra() || picture) MakeExtra().Picture = picture;
    }

    short CheckDisabled() const { return Small(&CellExtra::CheckDisabled); }
    void SetCheckDisabled(short v) { SetSmall(&CellExtra::CheckDisabled, v); }
    short RowSpan() const { return Small(&CellExtra::RowSpan); }
    void SetRowSpan(short v) { SetSmall(&CellExtra::RowSpan, v); }
    short ColSpan() const { return Small(&CellExtra::ColSpan); }
    void SetColSpan(short v) { SetSmall(&CellExtra::ColSpan, v); }
    short ParentRowOffset() const { return Small(&CellExtra::ParentRowOffset); }
    void SetParentRowOffset(short v) { SetSmall(&CellExtra::ParentRowOffset, v); }
    short ParentColOffset() const { return Small(&CellExtra::ParentColOffset); }
    void SetParentColOffset(short v) { SetSmall(&CellExtra::ParentColOffset, v); }
    VARIANT_BOOL Covered() const { return Small(&CellExtra::Covered); }
    void SetCovered(VARIANT_BOOL v) { SetSmall(&CellExtra::Covered, v); }

    // Holds anything beyond a text: for the tests of the storage's cost.
    bool HasExtra() const { return IsExtra(); }
    // Makes the extra record now, so that setting the span fields later cannot run out of
    // memory; the content reads the same.
    void HoldExtra() { MakeExtra(); }
    // Whether any span field is set, without making the extra record.
    bool HasSpanFields() const {
        if (!IsExtra()) return false;
        const CellExtra& e = *Extra();
        return e.RowSpan != 0 || e.ColSpan != 0 || e.ParentRowOffset != 0 || e.ParentColOffset != 0 ||
               e.Covered != 0;
    }

private:
    static constexpr std::uintptr_t ExtraBit = 1;

    bool IsExtra() const { return (word_ & ExtraBit) != 0; }
    void* Raw() const { return reinterpret_cast<void*>(word_); }
    CellExtra* Extra() const { return reinterpret_cast<CellExtra*>(word_ & ~ExtraBit); }
    static std::uintptr_t Tag(CellExtra* extra) { return reinterpret_cast<std::uintptr_t>(extra) | ExtraBit; }
    static const ComPtr<IPictureDisp>& NoPicture() {
        static const ComPtr<IPictureDisp> none;
        return none;
    }

    // The extra record, made around the text on first use.
    CellExtra& MakeExtra() {
        if (!IsExtra()) {
            auto* extra = new CellExtra;
            extra->Text = SharedString::Adopt(Raw());
            word_ = Tag(extra);
        }
        return *Extra();
    }
    short Small(short CellExtra::*field) const { return IsExtra() ? Extra()->*field : 0; }
    void SetSmall(short CellExtra::*field, short v) {
        if (IsExtra() || v != 0) MakeExtra().*field = v;
    }

    std::uintptr_t word_ = 0;
};

} // namespace tabrix
