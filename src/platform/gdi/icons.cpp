// Icons: creation from a colour bitmap and a monochrome mask, and DrawIconEx.
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pattern.h"

namespace tabrix {

namespace {

// Icons drawn with DI_DEFAULTSIZE and no size take the system icon size.
constexpr int SystemIconSize = 32;

// A mask bit from a mask bitmap of either format: white is 1.
std::uint32_t MaskWord(std::uint32_t pixel) {
    // All or nothing: only exact white under PixelMask counts, so 0xFEFEFE becomes 0. Drawing can
    // then AND and XOR with whole words.
    return (pixel & gdi::PixelMask) == gdi::White ? gdi::White : 0;
}

} // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return 0;
    auto& state = gdi::State();
    gdi::BitmapObject* mask = state.Bitmap(info->hbmMask);
    if (!mask || mask->width == 0 || mask->height == 0) return 0;
    gdi::BitmapObject* color = nullptr;
    if (info->hbmColor != 0) {
        color = state.Bitmap(info->hbmColor);
        // Drawing reads mask and colour with the same index, so their sizes must match.
        if (!color || color->width != mask->width || color->height != mask->height) return 0;
    } else if (mask->height % 2 != 0) {
        return 0; // a monochrome icon stacks its AND and XOR masks
    }
    gdi::IconObject* icon = nullptr;
    // The bitmap pointers taken above stay valid, since icons live in a pool of their own.
    const HICON handle = state.NewIcon(&icon);
    if (!handle) return 0;
    try {
        icon->width = mask->width;
        // Without colour the picture is the upper half: a 32x64 mask makes a 32x32 icon, and all
        // 64 mask rows are kept.
        icon->height = color ? mask->height : mask->height / 2;
        icon->hasColor = color != nullptr;
        // Pixels() first writes a fill still pending, so a mask that was only ever filled is
        // copied with its real values.
        const std::vector<std::uint32_t>& maskPixels = mask->Pixels();
        icon->mask.resize(maskPixels.size());
        for (std::size_t i = 0; i < maskPixels.size(); ++i)
            icon->mask[i] = MaskWord(maskPixels[i]);
        if (color) {
            const std::vector<std::uint32_t>& colorPixels = color->Pixels();
            icon->color.assign(colorPixels.begin(), colorPixels.end());
        }
    } catch (const std::bad_alloc&) {
        // Gives back the half-filled icon, whose handle the caller never receives.
        state.Free(handle);
        return 0;
    }
    return handle;
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
    auto& state = gdi::State();
    const gdi::IconObject* icon = state.Icon(handle);
    if (!icon || !info) return FALSE;
    const int maskHeight = icon->hasColor ? icon->height : icon->height * 2;
    // `icon` stays valid: pools keep their entries in place while others are created.
    const HBITMAP mask = state.NewBitmap(icon->width, maskHeight, true);
    gdi::BitmapObject* maskBitmap = state.Bitmap(mask);
    // When the handle table is full the handle is 0, which finds no bitmap.
    if (!maskBitmap) return FALSE;
    maskBitmap->pixels = icon->mask;
    // Without this the first View() would paint the pending colour over the copied pixels.
    maskBitmap->fillPending = false;
    HBITMAP color = 0;
    if (icon->hasColor) {
        color = state.NewBitmap(icon->width, icon->height, false);
        gdi::BitmapObject* colorBitmap = state.Bitmap(color);
        if (!colorBitmap) {
            // `info` is written only once both bitmaps exist, so a failure leaves it untouched and
            // no mask behind. On success the caller owns both bitmaps and deletes them.
            state.Free(mask);
            return FALSE;
        }
        colorBitmap->pixels = icon->color;
        colorBitmap->fillPending = false;
    }
    *info = ICONINFO{TRUE, static_cast<DWORD>(icon->width / 2), static_cast<DWORD>(icon->height / 2), mask,
                     color};
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    auto& state = gdi::State();
    // The look-up checks the kind too, so a stale handle or one of another object is refused and
    // nothing is freed.
    if (!state.Icon(icon)) return FALSE;
    state.Free(icon);
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int width, int height, UINT /*step*/,
                HBRUSH flickerFreeBrush, UINT flags) {
    auto& state = gdi::State();
    gdi::DcObject* dc = state.Dc(hdc);
    const gdi::IconObject* icon = state.Icon(handle);
    if (!dc || !icon || (flags & DI_NORMAL) == 0 || width < 0 || height < 0) return FALSE;
    const gdi::BrushObject* background = nullptr;
    if (flickerFreeBrush != 0) {
        background = state.Brush(flickerFreeBrush);
        if (!background) return FALSE;
    }
    // An icon is at least 1x1, so both sizes are above zero from here on and the scaling divisions
    // hold.
    if (width == 0) width = (flags & DI_DEFAULTSIZE) ? SystemIconSize : icon->width;
    if (height == 0) height = (flags & DI_DEFAULTSIZE) ? SystemIconSize : icon->height;

    const gdi::Surface s = state.Target(*dc).View();
    // The far edges are summed in 64 bits, as x + width can pass the int range.
    const gdi::Box area{x, y, std::int64_t{x} + width, std::int64_t{y} + height};
    const gdi::Box box = area.Intersect(gdi::Box::Of(s));
    if (box.Empty()) return TRUE;
    state.Target(*dc).NoteChange(box);
    // The background goes straight onto the target before the icon, so pixels the mask keeps show
    // the brush.
    if (background && !background->hollow) {
        const gdi::Pattern pattern(*background, *dc, s.mono);
        const int count = static_cast<int>(box.right - box.left);
        for (std::int64_t yy = box.top; yy < box.bottom; ++yy) {
            std::uint32_t* row = s.Row(static_cast<int>(yy)) + box.left;
            const std::uint32_t* pat = pattern.Row(box.left, yy, count, state.patternRow);
            for (int i = 0; i < count; ++i)
                row[i] = pat ? pat[i] : pattern.SolidPixel();
        }
    }

    const bool useMask = flags & DI_MASK;
    const bool useImage = flags & DI_IMAGE;
    // The XOR rows follow the AND rows in the mask: for a 32x32 icon they start at word 1024.
    const std::size_t xorOffset =
        static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height);
    for (std::int64_t yy = box.top; yy < box.bottom; ++yy) {
        // Nearest-pixel scaling, measured from the unclipped area so that clipping does not shift
        // the picture. A 32-row icon drawn 16 high takes row 5 from icon row 10, and the last row,
        // 15, from 30.
        const std::int64_t iy = (yy - area.top) * icon->height / height;
        std::uint32_t* row = s.Row(static_cast<int>(yy));
        for (std::int64_t xx = box.left; xx < box.right; ++xx) {
            const std::int64_t ix = (xx - area.left) * icon->width / width;
            const std::size_t i = static_cast<std::size_t>(iy * icon->width + ix);
            const std::uint32_t maskWord = icon->mask[i];
            std::uint32_t& d = row[xx];
            if (icon->hasColor) {
                const std::uint32_t c = s.mono ? gdi::MonoPixel(icon->color[i]) : icon->color[i];
                if (useMask && useImage) {
                    // A white mask word keeps the target pixel and a zero one takes the colour;
                    // with the mask alone, zero draws black.
                    d = maskWord ? d : c;
                } else if (useMask) {
                    d = maskWord ? d : 0;
                } else {
                    d = c;
                }
            } else {
                const std::uint32_t xorWord = icon->mask[xorOffset + i];
                // AND, then XOR: mask 0 gives the XOR word itself, white with XOR 0 keeps the
                // pixel, and white with XOR white inverts it, 0x0000FF becoming 0xFFFF00.
                if (useMask) d &= maskWord;
                if (useImage) d = useMask ? d ^ xorWord : xorWord;
            }
        }
    }
    return TRUE;
}

} // namespace tabrix
