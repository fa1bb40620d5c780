#include "platform/gdi/text/glyph_painter.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrix::text::detail {

void FillBox(const PaintTarget& target, long long left, long long top, long long right, long long bottom,
             std::uint32_t pixel) {
    left = std::max<long long>(left, target.clip.left);
    top = std::max<long long>(top, target.clip.top);
    right = std::min<long long>(right, target.clip.right);
    bottom = std::min<long long>(bottom, target.clip.bottom);
    for (long long y = top; y < bottom && left < right; ++y) {
        std::uint32_t* row = target.pixels + y * target.stride;
        std::fill(row + left, row + right, pixel);
    }
}

namespace {

// Every channel becomes (ink * a + under * (255 - a)) / 255 rounded to nearest. The sum is at
// most 65025; with t = sum + 128, (t + (t >> 8)) >> 8 is that rounded quotient for every sum in
// range, and t + (t >> 8) stays below 65536, so the division fits 16-bit lanes. Alpha 0 gives
// the channel back and alpha 255 the ink, so neither needs a path of its own. Pixels with zero
// coverage keep their top byte; every other pixel gets a zero top byte.

#if defined(__SSE2__)

// Four pixels at a time in SSE2, which every x86-64 processor has. Glyph rows are short (5 to
// 10 pixels for cell text), so the row loop below spends as few steps as it can on the ends.
class Blender {
public:
    Blender(std::uint32_t ink, const BlendTable* table)
        : ink_(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink & 0x00FFFFFFu)), _mm_setzero_si128())),
          table_(table), key_(_mm_set1_epi32(table != nullptr ? static_cast<int>(table->under) : 0)) {}

    // `Pixels` (2 or 4) pixels in the low lanes of `under`, their coverage at `in`, their
    // pre-blended pixels (or null) at `pre`.
    template <int Pixels>
    __m128i Blend(__m128i under, const std::uint8_t* in, const std::uint32_t* pre) const {
        if (table_ != nullptr) {
            // All of them on the table's background: look the blends up.
            constexpr int AllEqual = Pixels == 4 ? 0xFFFF : 0xFF;
            if ((_mm_movemask_epi8(_mm_cmpeq_epi32(under, key_)) & AllEqual) == AllEqual) {
                if (pre != nullptr)
                    return Pixels == 4 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(pre))
                                       : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pre));
                const auto& colour = table_->colour;
                return _mm_setr_epi32(static_cast<int>(colour[in[0]]), static_cast<int>(colour[in[1]]),
                                      Pixels == 4 ? static_cast<int>(colour[in[2]]) : 0,
                                      Pixels == 4 ? static_cast<int>(colour[in[3]]) : 0);
            }
        }
        std::uint32_t alphas = 0;
        std::memcpy(&alphas, in, Pixels);
        return Compute<Pixels>(under, alphas);
    }

    std::uint32_t BlendOne(std::uint32_t under, std::uint8_t alpha) const {
        if (table_ != nullptr && under == table_->under) return table_->colour[alpha];
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(Compute<2>(_mm_cvtsi32_si128(static_cast<int>(under)), alpha)));
    }

private:
    // `alphas` holds the coverage, the first pixel's in the lowest byte.
    template <int Pixels>
    __m128i Compute(__m128i under, std::uint32_t alphas) const {
        const __m128i zero = _mm_setzero_si128();
        __m128i alpha = _mm_cvtsi32_si128(static_cast<int>(alphas));
        alpha = _mm_unpacklo_epi8(alpha, alpha);
        alpha = _mm_unpacklo_epi16(alpha, alpha); // each pixel's alpha in all four of its bytes
        const __m128i keep = _mm_xor_si128(alpha, _mm_set1_epi8(-1)); // 255 - alpha
        const __m128i transparent = _mm_cmpeq_epi32(alpha, zero);
        const __m128i colour = _mm_and_si128(under, _mm_set1_epi32(0x00FFFFFF));
        const __m128i low = Channels(_mm_unpacklo_epi8(colour, zero), _mm_unpacklo_epi8(alpha, zero),
                                     _mm_unpacklo_epi8(keep, zero));
        __m128i blended;
        if constexpr (Pixels > 2)
            blended = _mm_packus_epi16(low, Channels(_mm_unpackhi_epi8(colour, zero), _mm_unpackhi_epi8(alpha, zero),
                                                     _mm_unpackhi_epi8(keep, zero)));
        else
            blended = _mm_packus_epi16(low, low);
        // Where the coverage is zero the blend gave the colour back with a zero top byte: the
        // pixel as it was is the blend or'ed with itself.
        return _mm_or_si128(blended, _mm_and_si128(transparent, under));
    }

    // Two pixels' channels in 16-bit lanes. (t * 257) >> 16 equals (t + (t >> 8)) >> 8 for
    // every t below 65536.
    __m128i Channels(__m128i under, __m128i alpha, __m128i keep) const {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(ink_, alpha), _mm_mullo_epi16(under, keep));
        t = _mm_add_epi16(t, _mm_set1_epi16(128));
        return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
    }

    __m128i ink_;              // the ink's channels in 16-bit lanes, twice
    const BlendTable* table_;  // null, or the table for this ink
    __m128i key_;              // the table's background, four times
};

__m128i LoadQuad(const std::uint32_t* pixels) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)); }
void StoreQuad(std::uint32_t* pixels, __m128i quad) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), quad); }

bool Blank(const std::uint8_t* in) {
    std::uint32_t alphas;
    std::memcpy(&alphas, in, 4);
    return alphas == 0;
}

// `pre`: the row's pre-blended pixels, or null.
void BlendRow(const Blender& blender, const std::uint8_t* in, const std::uint32_t* pre, std::uint32_t* out,
              long long count) {
    const auto at = [pre](long long i) { return pre != nullptr ? pre + i : nullptr; };
    if (count >= 4) {
        // Rows are rarely a multiple of four wide: the last four pixels go as one quad that
        // may overlap the one before. It is blended from the row as it was, before any store,
        // so that both write the same values where they overlap.
        const long long last = count - 4;
        const bool lastBlank = Blank(in + last);
        const __m128i lastQuad = blender.Blend<4>(LoadQuad(out + last), in + last, at(last));
        for (long long i = 0; i < last; i += 4)
            if (!Blank(in + i)) StoreQuad(out + i, blender.Blend<4>(LoadQuad(out + i), in + i, at(i)));
        if (!lastBlank) StoreQuad(out + last, lastQuad);
        return;
    }
    long long i = 0;
    if (count >= 2) {
        auto* two = reinterpret_cast<__m128i*>(out);
        _mm_storel_epi64(two, blender.Blend<2>(_mm_loadl_epi64(two), in, pre));
        i = 2;
    }
    if (i < count) out[i] = blender.BlendOne(out[i], in[i]);
}

// Copies a row of pre-blended pixels over pixels known to be the background.
void PutRow(const std::uint32_t* pre, std::uint32_t* out, long long count) {
    if (count < 4) {
        out[0] = pre[0];
        if (count > 1) out[1] = pre[1];
        if (count > 2) out[2] = pre[2];
        return;
    }
    // The last quad may overlap the one before; both hold the same values there.
    const long long last = count - 4;
    for (long long i = 0; i < last; i += 4) StoreQuad(out + i, LoadQuad(pre + i));
    StoreQuad(out + last, LoadQuad(pre + last));
}

// A row that lies wholly on the table's background takes its pre-blended pixels as they are
// (zero coverage pre-blends to the background itself). Returns false, touching nothing, when
// any pixel differs from the background.
bool CopyRow(const std::uint32_t* pre, std::uint32_t* out, long long count, __m128i key) {
    if (count < 4) {
        // Narrow glyphs (l, i, 1) and clipped edges.
        const auto under = static_cast<std::uint32_t>(_mm_cvtsi128_si32(key));
        for (long long i = 0; i < count; ++i)
            if (out[i] != under) return false;
    } else {
        const long long last = count - 4;
        __m128i same = _mm_cmpeq_epi32(LoadQuad(out + last), key);
        for (long long i = 0; i < last; i += 4) same = _mm_and_si128(same, _mm_cmpeq_epi32(LoadQuad(out + i), key));
        if (_mm_movemask_epi8(same) != 0xFFFF) return false;
    }
    PutRow(pre, out, count);
    return true;
}

#else

// The same arithmetic one pixel at a time: red and blue share one word in two 16-bit lanes.
class Blender {
public:
    Blender(std::uint32_t ink, const BlendTable* table)
        : inkRedBlue_(ink & Lanes), inkGreen_((ink >> 8) & 0xFFu), table_(table) {}

    std::uint32_t BlendOne(std::uint32_t under, std::uint32_t alpha) const {
        if (table_ != nullptr && under == table_->under) return table_->colour[alpha];
        if (alpha == 0) return under;
        const std::uint32_t keep = 255 - alpha;
        std::uint32_t redBlue = inkRedBlue_ * alpha + (under & Lanes) * keep + 0x00800080u;
        redBlue = ((redBlue + ((redBlue >> 8) & Lanes)) >> 8) & Lanes;
        std::uint32_t green = inkGreen_ * alpha + ((under >> 8) & 0xFFu) * keep + 0x80u;
        green = (green + (green >> 8)) >> 8;
        return redBlue | (green << 8);
    }

private:
    static constexpr std::uint32_t Lanes = 0x00FF00FFu;
    std::uint32_t inkRedBlue_;
    std::uint32_t inkGreen_;
    const BlendTable* table_;
};

void BlendRow(const Blender& blender, const std::uint8_t* in, const std::uint32_t* /*pre*/, std::uint32_t* out,
              long long count) {
    for (long long i = 0; i < count; ++i) out[i] = blender.BlendOne(out[i], in[i]);
}

#endif

constexpr std::array<std::uint8_t, 256> EveryAlpha = [] {
    std::array<std::uint8_t, 256> alphas{};
    for (std::size_t a = 0; a < alphas.size(); ++a) alphas[a] = static_cast<std::uint8_t>(a);
    return alphas;
}();

} // namespace

const BlendTable& BlendTables::For(std::uint32_t ink, std::uint32_t under) {
    ink &= 0x00FFFFFFu;
    for (std::size_t k = 0; k < used_; ++k)
        if (tables_[k].ink == ink && tables_[k].under == under) return tables_[k];
    BlendTable& table = tables_[next_];
    next_ = (next_ + 1) % tables_.size();
    used_ = std::max(used_, next_ == 0 ? tables_.size() : next_);
    table.ink = ink;
    table.under = under;
    // Process-wide, so that tables of two sets never share a generation.
    static std::atomic<std::uint64_t> generations{0};
    table.generation = ++generations;
    table.colour.fill(under);
    BlendRow(Blender(ink, nullptr), EveryAlpha.data(), nullptr, table.colour.data(),
             static_cast<long long>(table.colour.size()));
    return table;
}

PreBlendedGlyph PreBlended::Fill(Entry& entry, const void* font, std::uint64_t epoch, std::uint32_t glyph,
                                 const std::uint8_t* coverage, int width, int height, const BlendTable& table) {
    const bool padded = width <= MaxPaddedWidth;
    const int stride = padded ? (width + 3) / 4 * 4 : width;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (size > PoolPixels / 16) return {};

    if (pool_.capacity() < PoolPixels) pool_.reserve(PoolPixels);
    if (pool_.size() + size > PoolPixels) {
        // Full: every entry points into the pool, so all go.
        entries_ = {};
        pool_.clear();
    }
    // Zero coverage blends to the background itself: the padding.
    std::uint32_t* const pixels = pool_.data() + pool_.size();
    pool_.resize(pool_.size() + size, table.under);
    std::uint32_t* out = pixels;
    for (int row = 0; row < height; ++row, out += stride, coverage += width)
        for (int column = 0; column < width; ++column) out[column] = table.colour[coverage[column]];
    entry = {font, epoch, table.generation, glyph, PreBlendedGlyph{pixels, stride, padded ? stride : 0}};
    return entry.pixels;
}

void BlendCoverage(const PaintTarget& target, const std::uint8_t* coverage, int width, int height, long long x, long long y,
                   std::uint32_t pixel, const BlendTable* table, const PreBlendedGlyph* preBlended,
                   long long plainFrom) {
    // 64-bit positions: a glyph far outside the canvas must not overflow the box arithmetic.
    const long long left = std::max<long long>(x, target.clip.left);
    const long long top = std::max<long long>(y, target.clip.top);
    const long long right = std::min<long long>(x + width, target.clip.right);
    const long long bottom = std::min<long long>(y + height, target.clip.bottom);
    if (left >= right || top >= bottom) return;

    if (table != nullptr && table->ink != (pixel & 0x00FFFFFFu)) table = nullptr;
    const Blender blender(pixel, table);
    const long long skip = (top - y) * width + (left - x);
    const std::uint8_t* in = coverage + skip;
    const std::uint32_t* pre = table != nullptr && preBlended != nullptr && preBlended->pixels != nullptr
                                   ? preBlended->pixels + (top - y) * preBlended->stride + (left - x)
                                   : nullptr;
    const std::ptrdiff_t preStride = pre != nullptr ? preBlended->stride : 0;
    std::uint32_t* out = target.pixels + top * target.stride + left;
    const long long count = right - left;
#if defined(__SSE2__)
    if (pre != nullptr) {
        // Glyphs of one line overlap by a column or two at most: those columns go the careful
        // way, the plain ones are copied.
        const long long careful = std::clamp(plainFrom, left, right) - left;
        const __m128i key = _mm_set1_epi32(static_cast<int>(table->under));
        for (long long row = top; row < bottom; ++row, in += width, pre += preStride, out += target.stride) {
            if (careful > 0 && !CopyRow(pre, out, careful, key)) BlendRow(blender, in, pre, out, careful);
            if (careful < count) PutRow(pre + careful, out + careful, count - careful);
        }
        return;
    }
#endif
    for (long long row = top; row < bottom; ++row, in += width, out += target.stride) {
        BlendRow(blender, in, pre, out, count);
        if (pre != nullptr) pre += preStride;
    }
}

} // namespace tabrix::text::detail
