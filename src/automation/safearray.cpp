/*
 * Implements element access and the SafeArray functions for one-dimensional arrays of Variant with
 * a chosen lower bound. An index becomes an offset by subtracting that bound, and the offset is
 * checked against the item count. At throws on a bad index, while the functions that take a
 * SAFEARRAY pointer report it as an HRESULT.
 */
#include "tabrix/automation/safearray.h"

#include <new>

#include "tabrix/automation/error.h"

namespace tabrix {

// Shares the const overload's bounds check; the cast only removes the const that as_const added.
Variant& SafeArray::At(LONG index) { return const_cast<Variant&>(std::as_const(*this).At(index)); }

const Variant& SafeArray::At(LONG index) const {
    // Subtracting in 64 bits avoids overflow: index 2147483647 with lower bound -1 gives
    // 2147483648.
    std::int64_t offset = std::int64_t{index} - lower_;
    if (offset < 0 || offset >= static_cast<std::int64_t>(items_.size())) throw AutomationError(Err::SubscriptOutOfRange);
    return items_[static_cast<std::size_t>(offset)];
}

namespace {
// The element a host addresses, or null when the index is outside the bounds.
const Variant* Element(const SAFEARRAY* array, const LONG* indices) {
    std::int64_t offset = std::int64_t{indices[0]} - array->Lower();
    if (offset < 0 || offset >= static_cast<std::int64_t>(array->Count())) return nullptr;
    return &array->Items()[static_cast<std::size_t>(offset)];
}
} // namespace

// Gives null for an element type other than VT_VARIANT. With lbound 2147483647, a count of 1 is
// accepted and a count of 2 is refused.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count) {
    if (vt != VT_VARIANT) return nullptr;
    // The upper bound must stay a LONG.
    if (std::int64_t{lbound} + count - 1 > INT32_MAX) return nullptr;
    return new (std::nothrow) SafeArray(lbound, count);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    // Deleting null does nothing, so a null array also returns S_OK.
    delete array;
    return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array) { return array ? 1 : 0; }

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* lbound) {
    if (!array || !lbound) return E_INVALIDARG;
    // Dimensions are numbered from 1.
    if (dim != 1) return DISP_E_BADINDEX;
    *lbound = array->Lower();
    return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* ubound) {
    if (!array || !ubound) return E_INVALIDARG;
    if (dim != 1) return DISP_E_BADINDEX;
    *ubound = array->Upper();
    return S_OK;
}

// `element` must point to a constructed Variant, because the item is assigned over it.
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* element) {
    if (!array || !indices || !element) return E_INVALIDARG;
    const Variant* item = Element(array, indices);
    if (!item) return DISP_E_BADINDEX;
    *static_cast<Variant*>(element) = *item;
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* element) {
    if (!array || !indices || !element) return E_INVALIDARG;
    // Element serves reads and writes through a const pointer; the array is not const here, so the
    // cast below may write.
    const Variant* item = Element(array, indices);
    if (!item) return DISP_E_BADINDEX;
    // The array stores values: a by-reference element is stored as what it refers to.
    const_cast<Variant&>(*item) = static_cast<const Variant*>(element)->Deref();
    return S_OK;
}

} // namespace tabrix
