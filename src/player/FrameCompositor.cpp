#include "player/FrameCompositor.h"

#include "foundation/Numeric.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// ------------------------------------------------------------------ kernels
// Each works on one span: len bytes of the buffer at dst, the span's own
// colours at src (blue, green, red per pixel) and, where used, its aux
// values (one a pixel). Blend selects the write rule (the larger of old and
// new).

template <bool Blend>
inline void put(uint8_t& byte, uint8_t c)
{
    if constexpr (Blend)
        byte = byte > c ? byte : c;
    else
        byte = c;
}

template <bool Blend>
void copyColours(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t len)
{
    if constexpr (!Blend) {
        std::memcpy(dst, src, len);
    } else {
        for (uint32_t i = 0; i < len; ++i)
            put<true>(dst[i], src[i]);
    }
}

// A run of pixels of one colour; pattern holds 16 pixels of it.
template <bool Blend>
void fillColour(uint8_t* __restrict dst, uint32_t len, const uint8_t* __restrict pattern)
{
    uint32_t i = 0;
    for (; i + 48 <= len; i += 48)
        for (uint32_t k = 0; k < 48; ++k)
            put<Blend>(dst[i + k], pattern[k]);
    for (uint32_t k = 0; i < len; ++i, ++k)
        put<Blend>(dst[i], pattern[k]);
}

// The level byte of each pixel (aux, one a pixel), for its three bytes.
inline uint8_t levelOf(const uint8_t* aux, uint32_t byte)
{
    return aux[byte / 3];
}

#if defined(__x86_64__) || defined(__i386__)
#define LQ_COMPOSITOR_SIMD 1
// Sixteen pixels at a time: 48 bytes of the buffer and of the colours, 16
// level bytes. The level bytes are spread to the three bytes of their pixel
// by byte shuffles (SSSE3, asked of the processor at run time).
bool simdKernels()
{
    static const bool on = __builtin_cpu_supports("ssse3");
    return on;
}

__attribute__((target("ssse3"))) inline void spreadLevels(__m128i l, __m128i (&out)[3])
{
    const __m128i m0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i m1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i m2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    out[0] = _mm_shuffle_epi8(l, m0);
    out[1] = _mm_shuffle_epi8(l, m1);
    out[2] = _mm_shuffle_epi8(l, m2);
}

// LevelProduct of 16 byte pairs (every intermediate fits 16 bits:
// 255 x 255 + 128 + 254 < 65536).
__attribute__((target("ssse3"))) inline __m128i levelProducts(__m128i a, __m128i b)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)), half);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)), half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}

template <bool Blend>
__attribute__((target("ssse3"))) inline void store(uint8_t* dst, __m128i c)
{
    __m128i* at = reinterpret_cast<__m128i*>(dst);
    if constexpr (Blend)
        c = _mm_max_epu8(c, _mm_loadu_si128(at));
    _mm_storeu_si128(at, c);
}

// Transparent pictures at level (255: full): dst = max(dst - v, 0) + colour
// x level, modulo 256. Sixteen pixels all of full level and cover (v 255)
// are their colours, copied without reading the buffer.
template <bool Full>
__attribute__((target("ssse3"))) uint32_t transparentSimd(uint8_t* __restrict dst, const uint8_t* __restrict src,
                                                          const uint8_t* __restrict aux, uint32_t len,
                                                          uint32_t level)
{
    const __m128i lv = _mm_set1_epi8(static_cast<char>(level));
    const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
    uint32_t i = 0;
    for (; i + 48 <= len; i += 48, aux += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aux));
        if (Full && _mm_movemask_epi8(_mm_cmpeq_epi8(a, ones)) == 0xFFFF) {
            std::memcpy(dst + i, src + i, 48);
            continue;
        }
        __m128i v[3];
        spreadLevels(a, v);
        for (int k = 0; k < 3; ++k) {
            __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16 * k));
            if constexpr (!Full)
                c = levelProducts(lv, c);
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i + 16 * k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16 * k), _mm_add_epi8(_mm_subs_epu8(d, v[k]), c));
        }
    }
    return i;
}

// The same with AVX2 (asked of the processor at run time): 32 pixels, 96
// bytes, at a time.
bool wideKernels()
{
    static const bool on = __builtin_cpu_supports("avx2");
    return on;
}

__attribute__((target("avx2"))) inline __m256i levelProductsWide(__m256i a, __m256i b)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(128);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero)), half);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero)), half);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    return _mm256_packus_epi16(lo, hi);
}

template <bool Full>
__attribute__((target("avx2"))) uint32_t transparentWide(uint8_t* __restrict dst, const uint8_t* __restrict src,
                                                         const uint8_t* __restrict aux, uint32_t len, uint32_t level)
{
    const __m256i lv = _mm256_set1_epi8(static_cast<char>(level));
    const __m128i m0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i m1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i m2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    uint32_t i = 0;
    for (; i + 96 <= len; i += 96, aux += 32) {
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aux));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aux + 16));
        const __m256i v[3] = {
            _mm256_set_m128i(_mm_shuffle_epi8(a0, m1), _mm_shuffle_epi8(a0, m0)),
            _mm256_set_m128i(_mm_shuffle_epi8(a1, m0), _mm_shuffle_epi8(a0, m2)),
            _mm256_set_m128i(_mm_shuffle_epi8(a1, m2), _mm_shuffle_epi8(a1, m1)),
        };
        for (int k = 0; k < 3; ++k) {
            __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 32 * k));
            if constexpr (!Full)
                c = levelProductsWide(lv, c);
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i + 32 * k));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 32 * k),
                                _mm256_add_epi8(_mm256_subs_epu8(d, v[k]), c));
        }
    }
    return i;
}

// Each pixel's own level times one colour (pattern: 16 pixels of it).
template <bool Blend>
__attribute__((target("ssse3"))) uint32_t levelledSimd(uint8_t* __restrict dst, const uint8_t* __restrict aux,
                                                       uint32_t len, const uint8_t* __restrict pattern)
{
    __m128i p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + 16 * k));
    uint32_t i = 0;
    for (; i + 48 <= len; i += 48, aux += 16) {
        __m128i v[3];
        spreadLevels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(aux)), v);
        for (int k = 0; k < 3; ++k)
            store<Blend>(dst + i + 16 * k, levelProducts(v[k], p[k]));
    }
    return i;
}

// Colours times one level.
template <bool Blend>
__attribute__((target("ssse3"))) uint32_t scaledSimd(uint8_t* __restrict dst, const uint8_t* __restrict src,
                                                     uint32_t len, uint32_t level)
{
    const __m128i lv = _mm_set1_epi8(static_cast<char>(level));
    uint32_t i = 0;
    for (; i + 16 <= len; i += 16)
        store<Blend>(dst + i, levelProducts(lv, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
    return i;
}
#endif

template <bool Blend>
void scaledColours(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t len, uint32_t level)
{
    uint32_t i = 0;
#ifdef LQ_COMPOSITOR_SIMD
    if (simdKernels())
        i = scaledSimd<Blend>(dst, src, len, level);
#endif
    for (; i < len; ++i)
        put<Blend>(dst[i], LevelProduct(level, src[i]));
}

// Each pixel's own level (aux) times one colour.
template <bool Blend>
void levelledColour(uint8_t* __restrict dst, const uint8_t* __restrict aux, uint32_t len,
                    const uint8_t* __restrict pattern)
{
    uint32_t i = 0;
#ifdef LQ_COMPOSITOR_SIMD
    if (simdKernels())
        i = levelledSimd<Blend>(dst, aux, len, pattern);
#endif
    for (uint32_t k = i % 48; i < len; ++i, k = (k + 1) % 48)
        put<Blend>(dst[i], LevelProduct(levelOf(aux, i), pattern[k]));
}

// Transparent pictures: aux holds v for pixels of brightness v <= 220 and 255
// for brighter ones, so that "darken by v, not below 0, then add the scaled
// colour, modulo 256" covers both branches (darkening by 255 leaves 0).
void transparentFull(uint8_t* __restrict dst, const uint8_t* __restrict src,
                     const uint8_t* __restrict aux, uint32_t len)
{
    uint32_t i = 0;
#ifdef LQ_COMPOSITOR_SIMD
    if (wideKernels())
        i = transparentWide<true>(dst, src, aux, len, 255);
    if (simdKernels())
        i += transparentSimd<true>(dst + i, src + i, aux + i / 3, len - i, 255);
#endif
    for (; i < len; ++i) {
        const uint8_t d = dst[i];
        const uint8_t v = levelOf(aux, i);
        const uint8_t t = d > v ? static_cast<uint8_t>(d - v) : 0;
        dst[i] = static_cast<uint8_t>(t + src[i]);
    }
}

void transparentScaled(uint8_t* __restrict dst, const uint8_t* __restrict src,
                       const uint8_t* __restrict aux, uint32_t len, uint32_t level)
{
    uint32_t i = 0;
#ifdef LQ_COMPOSITOR_SIMD
    if (wideKernels())
        i = transparentWide<false>(dst, src, aux, len, level);
    if (simdKernels())
        i += transparentSimd<false>(dst + i, src + i, aux + i / 3, len - i, level);
#endif
    for (; i < len; ++i) {
        const uint8_t d = dst[i];
        const uint8_t v = levelOf(aux, i);
        const uint8_t t = d > v ? static_cast<uint8_t>(d - v) : 0;
        dst[i] = static_cast<uint8_t>(t + LevelProduct(level, src[i]));
    }
}

void makePattern(uint8_t (&pattern)[48], uint8_t b, uint8_t g, uint8_t r)
{
    for (int k = 0; k < 48; k += 3) {
        pattern[k] = b;
        pattern[k + 1] = g;
        pattern[k + 2] = r;
    }
}

bool drawnType(int32_t type)
{
    using namespace PlayZuType;
    switch (type) {
    case SingleColor:
    case FullColor:
    case AlwaysOn:
    case Transparent:
    case Masking:
    case FlowStrip:
    case Matte:
        return true;
    default:
        return false;
    }
}

// The level byte a when level is exactly the 32-bit float a / 255.
bool levelByte(float level, uint8_t& a)
{
    static const auto levels = [] {
        std::array<float, 256> t{};
        for (int k = 0; k < 256; ++k)
            t[static_cast<size_t>(k)] = static_cast<float>(k) / 255.0f;
        return t;
    }();
    if (!(level >= 0.0f && level <= 1.0f))
        return false;
    // The nearest candidate; only an exact match counts.
    const auto k = static_cast<size_t>(level * 255.0f + 0.5f);
    if (k > 255 || levels[k] != level)
        return false;
    a = static_cast<uint8_t>(k);
    return true;
}

} // namespace

void FrameCompositor::Clear()
{
    width_ = height_ = stride_ = lbound_ = 0;
    stamp_ = 0;
    elements_ = {};
    spans_ = {};
    colours_ = {};
    aux_ = {};
    order_ = {};
    levels_ = {};
    rows_ = {};
}

size_t FrameCompositor::FastElementCount() const
{
    return static_cast<size_t>(std::count_if(elements_.begin(), elements_.end(),
                                             [](const Prepared& p) { return p.fast; }));
}

void FrameCompositor::Prepare(const PlayDataRecord& data)
{
    // The storage of the previous preparation is used again.
    width_ = height_ = stride_ = lbound_ = 0;
    stamp_ = data.PixelsStamp.Value;
    elements_.clear();
    spans_.clear();
    colours_.clear();
    aux_.clear();
    if (!FrameBuffer::SizeAllowed(data.Width, data.Height) || data.Elements.Dims() != 1)
        return;
    width_ = data.Width;
    height_ = data.Height;
    stride_ = static_cast<int32_t>(FrameBuffer::StrideFor(width_));
    lbound_ = data.Elements.LBound();

    size_t pixels = 0;
    size_t withAux = 0;
    for (const PlayElement& e : data.Elements.Storage()) {
        if (drawnType(e.ZuType))
            pixels += e.Pixels.Size();
        if (e.ZuType == PlayZuType::FullColor || e.ZuType == PlayZuType::Transparent)
            withAux += e.Pixels.Size();
    }
    colours_.reserve(pixels * 3);
    aux_.reserve(withAux);

    elements_.resize(data.Elements.Size());
    for (size_t i = 0; i < elements_.size(); ++i)
        prepareElement(data.Elements.Storage()[i], elements_[i]);
}

bool FrameCompositor::PreparedFor(const PlayDataRecord& data) const
{
    if (!IsPrepared() || stamp_ != data.PixelsStamp.Value || data.Width != width_ || data.Height != height_
        || data.Elements.Dims() != 1 || data.Elements.LBound() != lbound_
        || data.Elements.Size() != elements_.size())
        return false;
    const PlayElement* e = data.Elements.Data();
    for (const Prepared& p : elements_) {
        if (p.zuType != e->ZuType || p.pixelCount != e->Pixels.Size() || p.pixels != e->Pixels.Data())
            return false;
        ++e;
    }
    return true;
}

void FrameCompositor::prepareElement(const PlayElement& e, Prepared& out)
{
    out.zuType = e.ZuType;
    out.pixelCount = e.Pixels.Size();
    out.pixels = e.Pixels.Data();
    out.fast = false;
    out.spanBegin = out.spanEnd = static_cast<uint32_t>(spans_.size());
    if (!drawnType(e.ZuType) || e.Pixels.Dims() != 1 || e.Pixels.UBound() < 1) {
        out.fast = true;  // nothing to draw
        return;
    }
    const bool fullColour = e.ZuType == PlayZuType::FullColor;
    const bool transparent = e.ZuType == PlayZuType::Transparent;
    const bool withAux = fullColour || transparent;

    // The pixels, entries from 1 (entry 0 holds nothing), and their byte
    // offsets in the buffer.
    const int64_t first = std::max<int64_t>(1, e.Pixels.LBound());
    const PlayPixel* pixels = e.Pixels.Data() + (first - e.Pixels.LBound());
    const size_t n = static_cast<size_t>(e.Pixels.UBound() - first + 1);
    const int64_t stride = stride_;
    auto offsetOf = [pixels, stride](size_t j) {
        return static_cast<uint32_t>(int64_t(pixels[j].Y - 1) * stride + int64_t(pixels[j].X - 1) * 3);
    };
    std::vector<uint8_t>& levels = levels_;
    levels.resize(withAux ? n : 0);
    bool ordered = true;
    for (size_t j = 0; j < n; ++j) {
        const PlayPixel& p = pixels[j];
        if (p.X < 1 || p.X > width_ || p.Y < 1 || p.Y > height_)
            return;  // reaches outside the picture: composed by the plain rules
        if (fullColour && !levelByte(p.Level, levels[j]))
            return;
        if (transparent) {
            uint8_t k = 0;
            const int32_t v = levelByte(p.Level, k) ? k : RoundHalfEven(static_cast<double>(SaneLevel(p.Level)) * 255.0);
            levels[j] = static_cast<uint8_t>(v <= kTransparentCover ? v : 255);
        }
        if (j && offsetOf(j) < offsetOf(j - 1))
            ordered = false;
    }

    // Row spans: the pixels in the order of their places. A pixel reads and
    // writes only its own three bytes, so only pixels that share a place must
    // keep their order among themselves: every sort here is stable.
    std::vector<uint32_t>& order = order_;
    order.resize(n);
    for (size_t j = 0; j < n; ++j)
        order[j] = static_cast<uint32_t>(j);
    auto byPlace = [&](uint32_t a, uint32_t b) { return offsetOf(a) < offsetOf(b); };
    if (!ordered && n < 4096) {
        std::stable_sort(order.begin(), order.end(), byPlace);
    } else if (!ordered) {
        // Large pictures: by row first (counting), then within each row; the
        // capture lists pixels column by column, so rows come out in order.
        std::vector<uint32_t>& rowStart = rows_;
        rowStart.assign(static_cast<size_t>(height_) + 1, 0);
        for (size_t j = 0; j < n; ++j)
            ++rowStart[static_cast<size_t>(pixels[j].Y)];
        for (int32_t y = 1; y <= height_; ++y)
            rowStart[static_cast<size_t>(y)] += rowStart[static_cast<size_t>(y - 1)];
        // rowStart[y] is where row y + 1 starts. The pass moves each row's
        // entry on to where the following row starts; the entries then move
        // up by one to mark the row starts again.
        for (size_t j = 0; j < n; ++j)
            order[rowStart[static_cast<size_t>(pixels[j].Y - 1)]++] = static_cast<uint32_t>(j);
        for (int32_t y = height_; y >= 1; --y)
            rowStart[static_cast<size_t>(y)] = rowStart[static_cast<size_t>(y - 1)];
        rowStart[0] = 0;
        for (int32_t y = 0; y < height_; ++y) {
            auto from = order.begin() + rowStart[static_cast<size_t>(y)];
            auto to = order.begin() + rowStart[static_cast<size_t>(y) + 1];
            if (!std::is_sorted(from, to, byPlace))
                std::stable_sort(from, to, byPlace);
        }
    }

    const size_t colourBase = colours_.size();
    colours_.resize(colourBase + n * 3);
    uint8_t* colour = colours_.data() + colourBase;
    const size_t pixelBase = colourBase / 3;
    if (withAux) {
        out.auxShift = static_cast<int64_t>(aux_.size()) - static_cast<int64_t>(pixelBase);
        aux_.resize(aux_.size() + n);
    }
    uint8_t* aux = withAux ? aux_.data() + (aux_.size() - n) : nullptr;
    uint64_t src = pixelBase;
    for (const uint32_t j : order) {
        const PlayPixel& p = pixels[j];
        const uint32_t offset = offsetOf(j);
        if (spans_.size() > out.spanBegin && spans_.back().dst + spans_.back().len == offset)
            spans_.back().len += 3;
        else
            spans_.push_back({offset, 3, src});
        ++src;
        *colour++ = p.B;
        *colour++ = p.G;
        *colour++ = p.R;
        if (aux)
            *aux++ = levels[j];
    }
    out.spanEnd = static_cast<uint32_t>(spans_.size());
    out.fast = true;
}

void FrameCompositor::CompositeFrame(FrameBuffer& buffer, const PlayDataRecord& data, int32_t frame,
                                     const FlowLineGroups& flows) const
{
    if (data.Elements.Dims() != 1)
        return;
    const CompositeSwitches switches = CompositeSwitches::Of(data);
    const PlayElement* all = data.Elements.Data();
    const int64_t lbound = data.Elements.LBound();
    const int64_t last = data.Elements.UBound();
    const bool prepared = IsPrepared() && data.Elements.Size() == elements_.size() && lbound == lbound_;
    constexpr int64_t kAhead = 8;
    for (int64_t i = std::max<int64_t>(1, lbound); i <= last; ++i) {
        // The pictures of a frame push everything else out of the caches, and
        // elements lie apart in memory: fetch what later ones need first (the
        // records a little further on, then their frame colour and first
        // span) while this one is drawn.
        if (i + 2 * kAhead <= last) {
            const char* rec = reinterpret_cast<const char*>(all + (i + 2 * kAhead - lbound));
            __builtin_prefetch(rec);
            __builtin_prefetch(rec + sizeof(PlayElement) - 1);
            if (prepared)
                __builtin_prefetch(elements_.data() + (i + 2 * kAhead - lbound));
        }
        if (i + kAhead <= last) {
            const PlayElement& later = all[i + kAhead - lbound];
            if (later.Colors.InRange(frame))
                __builtin_prefetch(later.Colors.Data() + (frame - later.Colors.LBound()));
            if (prepared) {
                const Prepared& p = elements_[static_cast<size_t>(i + kAhead - lbound)];
                if (p.spanBegin < p.spanEnd) {
                    const Span& sp = spans_[p.spanBegin];
                    __builtin_prefetch(&sp);
                    __builtin_prefetch(colours_.data() + 3 * sp.src);
                    if (sp.dst < buffer.SizeImage())
                        __builtin_prefetch(buffer.Bits() + sp.dst, 1);
                }
            }
        }
        CompositeElement(buffer, data, static_cast<int32_t>(i), frame, switches, flows);
    }
}

void FrameCompositor::CompositeElement(FrameBuffer& buffer, const PlayDataRecord& data, int32_t i,
                                       int32_t frame, const CompositeSwitches& switches,
                                       const FlowLineGroups& flows) const
{
    if (!data.Elements.InRange(i))
        return;
    const PlayElement& e = data.Elements(i);
    const int64_t slot = int64_t(i) - lbound_;
    const bool current = IsPrepared() && buffer.Width() == width_ && buffer.Height() == height_
        && data.Width == width_ && data.Height == height_ && data.Elements.LBound() == lbound_
        && data.Elements.Size() == elements_.size() && slot >= 0;
    if (current) {
        const Prepared& p = elements_[static_cast<size_t>(slot)];
        if (p.fast && p.zuType == e.ZuType && p.pixelCount == e.Pixels.Size()) {
            compositeFast(buffer.Bits(), e, p, frame, switches, flows);
            return;
        }
    }
    ::CompositeElement(buffer, e, frame, switches, flows);
}

void FrameCompositor::compositeFast(uint8_t* bits, const PlayElement& e, const Prepared& p, int32_t frame,
                                    const CompositeSwitches& switches, const FlowLineGroups& flows) const
{
    using namespace PlayZuType;
    if (p.spanBegin == p.spanEnd)
        return;
    if (e.ZuType == FlowStrip && !flows.Shown(e.Zu))
        return;
    const FrameValues fv = ElementFrameValues(e, frame);
    const bool blend = switches.LayerBlend;
    const uint32_t level = fv.LevelByte;
    const Span* s = spans_.data() + p.spanBegin;
    const Span* end = spans_.data() + p.spanEnd;
    const uint8_t* colours = colours_.data();
    // The span's aux bytes (full-colour and transparent elements only).
    auto auxOf = [&](const Span* sp) { return aux_.data() + (static_cast<int64_t>(sp->src) + p.auxShift); };

    auto copy = [&](bool withBlend) {
        for (; s != end; ++s) {
            if (withBlend)
                copyColours<true>(bits + s->dst, colours + 3 * s->src, s->len);
            else
                copyColours<false>(bits + s->dst, colours + 3 * s->src, s->len);
        }
    };
    auto scaled = [&](bool withBlend) {
        for (; s != end; ++s) {
            if (withBlend)
                scaledColours<true>(bits + s->dst, colours + 3 * s->src, s->len, level);
            else
                scaledColours<false>(bits + s->dst, colours + 3 * s->src, s->len, level);
        }
    };
    auto zero = [&] {
        for (; s != end; ++s)
            std::memset(bits + s->dst, 0, s->len);
    };

    switch (e.ZuType) {
    case SingleColor:
        if (level == 255)
            copy(blend);
        else if (level == 0) {
            if (!blend)
                zero();
        } else
            scaled(blend);
        return;
    case Masking:
        if (level == 255)
            copy(false);
        else if (level == 0)
            zero();
        else
            scaled(false);
        return;
    case AlwaysOn:
    case FlowStrip:
        copy(blend);
        return;
    case Matte:
        copy(false);
        return;
    case FullColor: {
        if (fv.Frameless) {
            copy(blend);
            return;
        }
        uint8_t pattern[48];
        makePattern(pattern, fv.B, fv.G, fv.R);
        if (switches.HighQuality) {
            for (; s != end; ++s) {
                if (blend)
                    levelledColour<true>(bits + s->dst, auxOf(s), s->len, pattern);
                else
                    levelledColour<false>(bits + s->dst, auxOf(s), s->len, pattern);
            }
        } else if (blend) {
            if (fv.R | fv.G | fv.B)
                for (; s != end; ++s)
                    fillColour<true>(bits + s->dst, s->len, pattern);
        } else {
            for (; s != end; ++s)
                fillColour<false>(bits + s->dst, s->len, pattern);
        }
        return;
    }
    case Transparent:
        if (level == 255) {
            for (; s != end; ++s)
                transparentFull(bits + s->dst, colours + 3 * s->src, auxOf(s), s->len);
        } else {
            for (; s != end; ++s)
                transparentScaled(bits + s->dst, colours + 3 * s->src, auxOf(s), s->len, level);
        }
        return;
    default:
        return;
    }
}
