// Cell formats held once: every distinct CellFormat lives in one reference-counted, immutable
// node of its control's pool, and a cell holds a FormatRef to it. A grid of a million cells in
// a few looks needs a few formats; copying a format into new rows and columns is a pointer copy.
// Changing one attribute of one cell makes the changed format (or finds an equal one already
// held) and points that cell at it; no other cell sees the change.
#pragma once

#include "control/core/shared_string.h"
#include "tabrix/automation/types.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

namespace tabrix {

// The formatting attributes of one cell; also the value of the control's DefaultFormat.
struct CellFormat {
    std::int32_t CellMode = 0;  // tbCellModeEnum
    std::int32_t CellStyle = 0; // tbCellStyleEnum
    OLE_COLOR BackColor = 0;
    OLE_COLOR ForeColor = 0;
    std::int32_t TextAlignment = 0;    // tbAlignTextEnum flags
    std::int32_t PictureAlignment = 0; // tbAlignPictureEnum flags
    short MarginLeft = 0;              // pixels, never negative
    short MarginRight = 0;
    SharedString FontName;
    VARIANT_BOOL FontBold = VARIANT_FALSE;
    VARIANT_BOOL FontItalic = VARIANT_FALSE;
    VARIANT_BOOL FontUnderline = VARIANT_FALSE;
    VARIANT_BOOL FontStrikeThrough = VARIANT_FALSE;
    short FontSize = 0; // whole points

    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

class FormatPool;

// One held format. The count is 64 bits wide, so no number of cells can wrap it; it is not
// atomic: a control and its cells live on one user-interface thread.
struct FormatNode {
    CellFormat Value;
    std::size_t Hash = 0;
    std::uint64_t Refs = 0;
    FormatPool* Pool = nullptr; // null once the pool is gone
};

// A counted reference to a held format; an empty one reads as the all-zero format.
class FormatRef {
public:
    FormatRef() = default;
    FormatRef(const FormatRef& other) : node_(other.node_) {
        if (node_) ++node_->Refs;
    }
    FormatRef(FormatRef&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
    ~FormatRef() {
        if (node_) Release();
    }
    FormatRef& operator=(const FormatRef& other) {
        if (other.node_) ++other.node_->Refs;
        Release();
        node_ = other.node_;
        return *this;
    }
    FormatRef& operator=(FormatRef&& other) noexcept {
        if (this != &other) {
            Release();
            node_ = other.node_;
            other.node_ = nullptr;
        }
        return *this;
    }

    const CellFormat& operator*() const { return node_ ? node_->Value : Zero; }
    const CellFormat* operator->() const { return &**this; }
    // Two references to one node hold the same format; equal values in two nodes do not occur
    // within a pool.
    bool SameNode(const FormatRef& other) const { return node_ == other.node_; }
    std::uint64_t UseCount() const { return node_ ? node_->Refs : 0; }

    friend bool operator==(const FormatRef& a, const FormatRef& b) { return a.node_ == b.node_ || *a == *b; }

    // For rows of cells made or dropped together. Changing the count of a format that a whole
    // column shares once per cell is a chain of dependent updates of one word; these change it
    // once for a run of cells.
    // n copies of this reference, made afterwards with CopyCountedInto: the count rises by n now.
    void CountCopies(std::uint64_t n) const {
        if (node_) node_->Refs += n;
    }
    // empty, which holds nothing, becomes a copy whose use CountCopies counted already.
    void CopyCountedInto(FormatRef& empty) const {
        assert(!empty.node_);
        empty.node_ = node_;
    }
    // other, which refers to this reference's format, lets go without changing the count; the
    // count falls when this reference goes or by ReleaseForgotten(n) for n of them.
    void Forget(FormatRef& other) const {
        assert(other.node_ == node_);
        other.node_ = nullptr;
    }
    void ReleaseForgotten(std::uint64_t n) const {
        if (node_) {
            assert(node_->Refs > n);
            node_->Refs -= n;
        }
    }

private:
    friend class FormatPool;
    explicit FormatRef(FormatNode* node) : node_(node) { ++node_->Refs; }
    void Release();

    static const CellFormat Zero;
    FormatNode* node_ = nullptr;
};

// The formats of one control. It must outlive their references; references it leaves behind
// when it goes still free their nodes.
class FormatPool {
public:
    FormatPool() = default;
    FormatPool(const FormatPool&) = delete;
    FormatPool& operator=(const FormatPool&) = delete;
    ~FormatPool();

    // The held format equal to value, made if there is none.
    FormatRef Intern(const CellFormat& value);
    // from with one field changed, held; from itself when the field already has the value.
    template <class T>
    FormatRef With(const FormatRef& from, T CellFormat::*field, const std::type_identity_t<T>& value) {
        if ((*from).*field == value) return from;
        if constexpr (std::is_integral_v<T>) {
            const Change key{from.node_, OffsetOf(field), static_cast<std::uint64_t>(value), nullptr};
            if (last_.To && last_.From == key.From && last_.Field == key.Field && last_.Value == key.Value)
                return FormatRef(last_.To);
            FormatRef to = Changed(from, field, value);
            // Only a node of this pool: Erase forgets the change when the node goes.
            if (!from.node_ || from.node_->Pool == this)
                last_ = Change{key.From, key.Field, key.Value, to.node_};
            return to;
        } else {
            return Changed(from, field, value);
        }
    }

    std::size_t Size() const { return nodes_.size(); }

private:
    friend class FormatRef;
    void Erase(FormatNode* node);

    template <class T>
    FormatRef Changed(const FormatRef& from, T CellFormat::*field, const T& value) {
        CellFormat changed = *from;
        changed.*field = value;
        return Intern(changed);
    }
    template <class T>
    static std::ptrdiff_t OffsetOf(T CellFormat::*field) {
        const CellFormat& any = FormatRef::Zero;
        return reinterpret_cast<const char*>(&(any.*field)) - reinterpret_cast<const char*>(&any);
    }

    // The last number field With changed: a host that sets one field to one value cell after
    // cell, one put at a time, finds the result by a compare instead of a hash and a search.
    // It holds no reference; Erase forgets it when either node goes, so that no freed address
    // can match.
    struct Change {
        const FormatNode* From = nullptr; // null: the empty reference
        std::ptrdiff_t Field = -1;        // offset in CellFormat
        std::uint64_t Value = 0;
        FormatNode* To = nullptr;
    };
    Change last_;
    std::unordered_multimap<std::size_t, FormatNode*> nodes_;
};

// One field set to one value across many cells, remembering the last format changed: the cells
// of a row or column mostly share their format, so most cells cost a pointer compare. The kept
// reference holds the old format alive, so its address cannot come back as another format.
template <class T>
class FieldChange {
public:
    FieldChange(FormatPool& pool, T CellFormat::*field, T value)
        : pool_(pool), field_(field), value_(std::move(value)) {}
    FormatRef operator()(const FormatRef& from) {
        if (!done_ || !from.SameNode(from_)) {
            to_ = pool_.With(from, field_, value_);
            from_ = from;
            done_ = true;
        }
        return to_;
    }

private:
    FormatPool& pool_;
    T CellFormat::*field_;
    T value_;
    bool done_ = false;
    FormatRef from_;
    FormatRef to_;
};

inline void FormatRef::Release() {
    if (node_ && --node_->Refs == 0) {
        if (node_->Pool)
            node_->Pool->Erase(node_);
        else
            delete node_;
    }
    node_ = nullptr;
}

} // namespace tabrix
