// One-dimensional arrays of variants with any lower bound, as hosts pass them to members
// such as HideRow or Sort. SafeArray is the C++ value type a Variant holds; the C-style
// functions below let a host create and fill one by the usual names.
#pragma once

#include <cstddef>
#include <vector>

#include "tabrix/automation/types.h"
#include "tabrix/automation/variant.h"

namespace tabrix {

class SafeArray {
public:
    SafeArray() = default;
    // count Empty elements indexed from lower.
    SafeArray(LONG lower, std::size_t count) : lower_(lower), items_(count) {}
    SafeArray(LONG lower, std::vector<Variant> items) : lower_(lower), items_(std::move(items)) {}

    LONG Lower() const { return lower_; }
    // Inclusive; Lower() - 1 for an empty array.
    LONG Upper() const { return static_cast<LONG>(lower_ + static_cast<std::int64_t>(items_.size()) - 1); }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    // By array index, checked: Subscript out of range (error 9) outside Lower() .. Upper().
    Variant& At(LONG index);
    const Variant& At(LONG index) const;

    // Storage order: element 0 is the one at Lower().
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<Variant>& Items() const { return items_; }

    friend bool operator==(const SafeArray& a, const SafeArray& b) = default;

private:
    LONG lower_ = 0;
    std::vector<Variant> items_;
};

using SAFEARRAY = SafeArray;

// Host-side functions. Only VT_VARIANT elements and one dimension exist here: another element
// type gives a null array; a dimension other than 1 gives DISP_E_BADINDEX, an index outside
// the bounds DISP_E_BADINDEX, a null argument E_INVALIDARG.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
UINT SafeArrayGetDim(const SAFEARRAY* array);
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* lbound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* ubound);
// element points at a Variant: Get copies the element into it, Put copies it into the array.
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* element);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* element);

} // namespace tabrix
