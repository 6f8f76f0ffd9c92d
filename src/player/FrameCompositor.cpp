/*
 * Composes a frame's play elements into the bottom-up frame buffer from a preparation rather than
 * element by element. Prepare sorts each element's pixels by place into spans of adjacent buffer
 * bytes, keeps their colours in colours_ and their level bytes in aux_, and files the spans into
 * horizontal bands. For each frame, resolve picks one write rule (an Op) per element, and draw
 * runs that rule's kernel over the spans, band by band, on worker threads when no element must be
 * drawn whole. Unprepared or changed elements go through ::CompositeElement in their turn, so
 * every byte sees the elements in play order.
 */
#include "player/FrameCompositor.h"

#include "foundation/Numeric.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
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
    // The blend rule keeps the brighter of the old and the new byte, so drawing black with
    // blending changes nothing.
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
    // Whole 48-byte blocks come first. The tail restarts k at 0 because i is then a multiple of
    // 48, and a span always starts on a pixel's blue byte, so each byte meets its own channel.
    for (; i + 48 <= len; i += 48)
        for (uint32_t k = 0; k < 48; ++k)
            put<Blend>(dst[i + k], pattern[k]);
    for (uint32_t k = 0; i < len; ++i, ++k)
        put<Blend>(dst[i], pattern[k]);
}

// The level byte of each pixel (aux, one a pixel), for its three bytes.
inline uint8_t levelOf(const uint8_t* aux, uint32_t byte)
{
    // byte counts from the start of the span piece, which starts on a pixel: bytes 0..2 take
    // aux[0], bytes 3..5 take aux[1], and so on.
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
    // The masks give each of the 48 colour bytes its pixel's level. out[0] covers bytes 0..15
    // (pixels 0 up to the blue byte of pixel 5), out[1] bytes 16..31, and out[2] bytes 32..47,
    // matching the three 16-byte loads of the colours.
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
    // With t = a × b + 128, the value (t + (t >> 8)) >> 8 rounds a × b / 255 to the nearest whole
    // number. For example, 255 × 255 gives t 65153, adding 254 and shifting gives 255, and 128 ×
    // 255 gives 128.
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
        // With v 255 the darkening leaves 0 and the full-level colour is added unchanged, so a
        // plain copy gives the same bytes. The test is true only when all 16 pixels have v 255.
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
            // subs_epu8 darkens without going below 0, and add_epi8 wraps modulo 256, just as the
            // byte casts of the scalar loop do.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16 * k), _mm_add_epi8(_mm_subs_epu8(d, v[k]), c));
        }
    }
    // Only whole blocks of 16 pixels are done here; the caller finishes the remaining bytes,
    // starting from the returned count.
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
        // The 96 colour bytes form six 16-byte quarters. The first three take their levels from a0
        // (pixels 0..15), the last three from a1 (pixels 16..31), through the same three masks.
        // _mm256_set_m128i takes the high half first.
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
    // p[k] is the k-th third of the 48-byte pattern, so it lines up with v[k], which is spread
    // from the same 16 pixels.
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
    // There is one level for every byte, so blocks need not line up with pixels, and 16 bytes go
    // at a time.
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
    // The SIMD part returns how many bytes it did. The scalar loop carries on from there, or from
    // 0 on a processor without SSSE3.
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
    // i is a multiple of 48 either way, so k starts at 0 and then stays the byte's place in the
    // pattern.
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
    // AVX2 takes what fits in 96-byte blocks, then SSSE3 takes what fits of the rest in 48-byte
    // blocks, and the loop does the remainder. At each hand-over i is a multiple of 3, so aux + i
    // / 3 is the next pixel's level.
    if (wideKernels())
        i = transparentWide<true>(dst, src, aux, len, 255);
    if (simdKernels())
        i += transparentSimd<true>(dst + i, src + i, aux + i / 3, len - i, 255);
#endif
    for (; i < len; ++i) {
        const uint8_t d = dst[i];
        const uint8_t v = levelOf(aux, i);
        // The byte is darkened by v but not below 0, then the colour is added; the uint8_t cast
        // wraps the sum modulo 256.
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
    // Sixteen pixels are written, so the pattern lines up with the kernels' 48-byte blocks and
    // with the three 16-byte thirds that levelledSimd loads.
    for (int k = 0; k < 48; k += 3) {
        pattern[k] = b;
        pattern[k + 1] = g;
        pattern[k + 2] = r;
    }
}

bool drawnType(int32_t type)
{
    using namespace PlayZuType;
    // Only these types get spans. Any other type is prepared as fast with nothing to draw, and
    // Prepare does not count its pixels in what it reserves.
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
    // Example: 128/255.0f gives k 128 and matches. 0.5f gives 127.5 + 0.5, so k is 128, but
    // 128/255 is not 0.5, so the level is refused.
    if (k > 255 || levels[k] != level)
        return false;
    a = static_cast<uint8_t>(k);
    return true;
}

} // namespace

// Threads that each run one of a few jobs at once, the calling thread the
// first of them.
class FrameCompositor::Workers {
public:
    explicit Workers(size_t helpers)
    {
        // Helpers get ids 1..helpers. The calling thread is id 0, so Count() is one more than the
        // number of threads made.
        for (size_t i = 0; i < helpers; ++i)
            threads_.emplace_back([this, i] { loop(i + 1); });
    }
    ~Workers()
    {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    size_t Count() const { return threads_.size() + 1; }
    // Runs job(0) .. job(n - 1), n at most Count(), and returns when all
    // have ended.
    void Run(size_t n, const std::function<void(size_t)>& job)
    {
        {
            // n is at least 1. pending_ counts only the helpers' jobs, because job(0) belongs to
            // the caller, and the new round_ tells every helper that a round has begun.
            const std::lock_guard lock(mutex_);
            job_ = &job;
            jobs_ = n;
            pending_ = n - 1;
            ++round_;
        }
        wake_.notify_all();
        // The caller runs its own share without holding the lock. It then waits for the last
        // helper, because job_ only points at the caller's function.
        job(0);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    void loop(size_t id)
    {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            // round_ is a counter, not a flag: each helper takes each round once, and a spurious
            // wake-up with no new round puts it back to sleep.
            wake_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_)
                return;
            seen = round_;
            // A helper beyond the round's job count records the round and waits for the next one;
            // it is not counted in pending_.
            if (id >= jobs_)
                continue;
            // The pointer is read under the lock, and the job then runs unlocked, so the helpers'
            // jobs run side by side.
            const std::function<void(size_t)>* job = job_;
            lock.unlock();
            (*job)(id);
            lock.lock();
            if (--pending_ == 0)
                done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t jobs_ = 0;
    size_t pending_ = 0;
    uint64_t round_ = 0;
    bool quit_ = false;
};

FrameCompositor::FrameCompositor() = default;
FrameCompositor::~FrameCompositor() = default;

void FrameCompositor::Clear()
{
    // This also destroys the worker pool, which joins its threads, so the next Prepare that wants
    // bands makes a new pool.
    width_ = height_ = stride_ = lbound_ = 0;
    stamp_ = 0;
    elements_ = {};
    spans_ = {};
    colours_ = {};
    aux_ = {};
    order_ = {};
    levels_ = {};
    rows_ = {};
    bandBytes_ = 0;
    bandStart_ = {};
    bandEntries_ = {};
    ops_ = {};
    wholes_ = {};
    bandAt_ = {};
    workers_.reset();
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
    // PreparedFor compares this stamp to tell whether the pixels were replaced since this call.
    stamp_ = data.PixelsStamp.Value;
    elements_.clear();
    spans_.clear();
    colours_.clear();
    aux_.clear();
    bandBytes_ = 0;
    bandStart_.clear();
    bandEntries_.clear();
    // An absurd size, or a table with other than one dimension, leaves no elements prepared and
    // the sizes at 0.
    if (!FrameBuffer::SizeAllowed(data.Width, data.Height) || data.Elements.Dims() != 1)
        return;
    width_ = data.Width;
    height_ = data.Height;
    stride_ = static_cast<int32_t>(FrameBuffer::StrideFor(width_));
    lbound_ = data.Elements.LBound();

    size_t pixels = 0;
    size_t withAux = 0;
    // The pixels are counted first so that colours_ and aux_ are reserved once instead of growing
    // element by element. Only full-colour and transparent elements keep a level byte for each
    // pixel.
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
    prepareBands(pixels);
}

bool FrameCompositor::PreparedFor(const PlayDataRecord& data) const
{
    if (!IsPrepared() || stamp_ != data.PixelsStamp.Value || data.Width != width_ || data.Height != height_
        || data.Elements.Dims() != 1 || data.Elements.LBound() != lbound_
        || data.Elements.Size() != elements_.size())
        return false;
    // Besides type and count, each element's pixel data must sit at the address it was prepared
    // from, so a replaced pixel array counts as changed even when its size is the same.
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
    // The span range stays empty until spans are made; an element that returns early keeps it
    // empty.
    out.spanBegin = out.spanEnd = static_cast<uint32_t>(spans_.size());
    // There is nothing to draw, so the element is fast with no spans, and resolve returns its
    // default Op at once.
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
        // Offsets are bottom-up like FrameBuffer::Row: with stride 12, pixel X 2, Y 3 sits at 2 ×
        // 12 + 1 × 3 = 27.
        return static_cast<uint32_t>(int64_t(pixels[j].Y - 1) * stride + int64_t(pixels[j].X - 1) * 3);
    };
    std::vector<uint8_t>& levels = levels_;
    levels.resize(withAux ? n : 0);
    bool ordered = true;
    for (size_t j = 0; j < n; ++j) {
        const PlayPixel& p = pixels[j];
        // Returning here leaves fast false and no spans; nothing has yet been appended to spans_,
        // colours_ or aux_.
        if (p.X < 1 || p.X > width_ || p.Y < 1 || p.Y > height_)
            return;  // reaches outside the picture: composed by the plain rules
        // A full-colour pixel needs its level as an exact byte. A level between steps sends the
        // whole element to the plain rules.
        if (fullColour && !levelByte(p.Level, levels[j]))
            return;
        if (transparent) {
            uint8_t k = 0;
            const int32_t v = levelByte(p.Level, k) ? k : RoundHalfEven(static_cast<double>(SaneLevel(p.Level)) * 255.0);
            // A level that is not an exact byte is rounded to one. Any v above kTransparentCover
            // becomes 255, which darkens the old byte to 0 before the colour is added.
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
        // Example, height 2 with pixel rows 2, 1, 2: the counts give [0, 1, 3], and placing the
        // pixels makes order [1, 0, 2] and rowStart [1, 3, 3]. The shift restores [0, 1, 3], so
        // row 1 is at [0, 1) and row 2 at [1, 3).
        for (int32_t y = height_; y >= 1; --y)
            rowStart[static_cast<size_t>(y)] = rowStart[static_cast<size_t>(y - 1)];
        rowStart[0] = 0;
        for (int32_t y = 0; y < height_; ++y) {
            // Here y is the 0-based row, so the entries from rowStart[y] to rowStart[y + 1] hold
            // line y + 1. The placing kept the list order, so a stable sort within each row gives
            // a stable order overall.
            auto from = order.begin() + rowStart[static_cast<size_t>(y)];
            auto to = order.begin() + rowStart[static_cast<size_t>(y) + 1];
            if (!std::is_sorted(from, to, byPlace))
                std::stable_sort(from, to, byPlace);
        }
    }

    const size_t colourBase = colours_.size();
    colours_.resize(colourBase + n * 3);
    uint8_t* colour = colours_.data() + colourBase;
    // colours_ holds three bytes for each pixel, so its size divided by 3 is the pixel index of
    // this element's first colour; a span's src is such an index.
    const size_t pixelBase = colourBase / 3;
    if (withAux) {
        // aux_[src + auxShift] is the level of colour pixel src. Example: with 300 colour pixels
        // and 50 aux bytes before this element, auxShift is -250.
        out.auxShift = static_cast<int64_t>(aux_.size()) - static_cast<int64_t>(pixelBase);
        aux_.resize(aux_.size() + n);
    }
    uint8_t* aux = withAux ? aux_.data() + (aux_.size() - n) : nullptr;
    uint64_t src = pixelBase;
    for (const uint32_t j : order) {
        const PlayPixel& p = pixels[j];
        const uint32_t offset = offsetOf(j);
        // A pixel that starts right where this element's last span ends extends that span. When a
        // row has no padding (3 × width a multiple of 4), a span may run on into the next row.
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
    out.banded = true;
    // Overlapping spans mean two pixels share a place. Such an element is not filed into bands and
    // is drawn whole in its turn.
    for (uint32_t k = out.spanBegin + 1; k < out.spanEnd; ++k)
        if (uint64_t(spans_[k - 1].dst) + spans_[k - 1].len > spans_[k].dst) {
            out.banded = false;  // pixels that share a place
            break;
        }
}

void FrameCompositor::prepareBands(size_t pixels)
{
    // A thread a band for shows of many pixels (more than a few tubes),
    // at most four: composing is then bound by the memory more than by the
    // processor.
    constexpr size_t kManyPixels = 256 * 1024;
    constexpr int kMostBands = 4;
    // A bandsAsked_ above 0 fixes the count. Otherwise many pixels ask for up to four bands, and a
    // hardware_concurrency of 0 still ends at 1 through the clamp below.
    int wanted = bandsAsked_;
    if (wanted <= 0)
        wanted = pixels >= kManyPixels ? std::min<int>(kMostBands, static_cast<int>(std::thread::hardware_concurrency())) : 1;
    wanted = std::clamp(wanted, 1, height_);
    // Workers are made only when too few exist; a larger pool is kept as it is.
    if (wanted > 1 && (!workers_ || workers_->Count() < static_cast<size_t>(wanted)))
        workers_ = std::make_unique<Workers>(static_cast<size_t>(wanted - 1));
    // Each band takes whole rows, rounded up, so the band count may fall short of wanted. Height
    // 10 with 4 wanted gives 3 rows a band and bands of 3, 3, 3 and 1 rows; height 9 gives 3
    // bands.
    const int64_t rows = (height_ + wanted - 1) / wanted;
    // Bands start on row boundaries, and draw relies on this to cut spans at a pixel.
    bandBytes_ = static_cast<uint32_t>(rows * stride_);
    const size_t bands = static_cast<size_t>((height_ + rows - 1) / rows);
    bandStart_.assign(bands + 1, 0);
    // Calls visit(band, slot, span) for the first span of each banded
    // element in each band it reaches, elements in play order.
    auto forEachEntry = [this](auto&& visit) {
        for (size_t slot = 0; slot < elements_.size(); ++slot) {
            const Prepared& p = elements_[slot];
            if (!p.banded)
                continue;
            // done keeps one element from entering a band twice, so its entry for a band is the
            // first span that reaches it. Spans rise by place, so the bands are met in rising
            // order.
            int64_t done = -1;  // the last band entered
            for (uint32_t k = p.spanBegin; k < p.spanEnd; ++k) {
                const Span& s = spans_[k];
                // A span that crosses band boundaries is entered in every band it touches.
                const int64_t last = (int64_t(s.dst) + s.len - 1) / bandBytes_;
                for (int64_t b = std::max<int64_t>(done + 1, s.dst / bandBytes_); b <= last; ++b)
                    visit(static_cast<size_t>(b), static_cast<uint32_t>(slot), k);
                done = std::max(done, last);
            }
        }
    };
    // The same walk runs twice: once to count the entries of each band, which then become start
    // positions, and once to place the entries. Band b's entries end up in bandStart_[b] ..
    // bandStart_[b + 1], in slot order.
    forEachEntry([this](size_t b, uint32_t, uint32_t) { ++bandStart_[b + 1]; });
    for (size_t b = 1; b <= bands; ++b)
        bandStart_[b] += bandStart_[b - 1];
    bandEntries_.resize(bandStart_[bands]);
    std::vector<uint32_t> at(bandStart_.begin(), bandStart_.end() - 1);
    forEachEntry([this, &at](size_t b, uint32_t slot, uint32_t span) { bandEntries_[at[b]++] = {slot, span}; });
}

bool FrameCompositor::currentFor(const FrameBuffer& buffer, const PlayDataRecord& data) const
{
    // Only sizes and layout are compared here. Each element's own type and count are checked where
    // it is drawn.
    return IsPrepared() && buffer.Width() == width_ && buffer.Height() == height_ && data.Width == width_
        && data.Height == height_ && data.Elements.Dims() == 1 && data.Elements.LBound() == lbound_
        && data.Elements.Size() == elements_.size();
}

void FrameCompositor::CompositeFrame(FrameBuffer& buffer, const PlayDataRecord& data, int32_t frame,
                                     const FlowLineGroups& flows) const
{
    if (data.Elements.Dims() != 1)
        return;
    const CompositeSwitches switches = CompositeSwitches::Of(data);
    const int64_t first = std::max<int64_t>(1, data.Elements.LBound());
    const int64_t last = data.Elements.UBound();
    // Without a matching preparation, every element takes the plain rules, in play order.
    if (!currentFor(buffer, data)) {
        for (int64_t i = first; i <= last; ++i)
            ::CompositeElement(buffer, data.Elements(i), frame, switches, flows);
        return;
    }

    // The frame values of every element; the elements drawn whole.
    const PlayElement* all = data.Elements.Data();
    // These are the slots of the elements from index 1 on; elements at lower indices are not
    // drawn.
    const size_t begin = static_cast<size_t>(first - lbound_);
    const size_t end = static_cast<size_t>(last - lbound_ + 1);
    ops_.resize(elements_.size());
    wholes_.clear();
    constexpr size_t kAhead = 8;
    for (size_t slot = begin; slot < end; ++slot) {
        // Elements lie apart in memory: fetch the records a little further
        // on, then their frame colours, while this one is looked at.
        if (slot + 2 * kAhead < end) {
            const char* rec = reinterpret_cast<const char*>(all + slot + 2 * kAhead);
            __builtin_prefetch(rec);
            __builtin_prefetch(rec + sizeof(PlayElement) - 1);
        }
        if (slot + kAhead < end) {
            const PlayElement& later = all[slot + kAhead];
            if (later.Colors.InRange(frame))
                __builtin_prefetch(later.Colors.Data() + (frame - later.Colors.LBound()));
        }
        const PlayElement& e = all[slot];
        const Prepared& p = elements_[slot];
        Op& op = ops_[slot];
        // An element that is not preparable, or has changed since Prepare, gets Plain and is drawn
        // by the plain rules in its turn.
        if (!p.fast || p.zuType != e.ZuType || p.pixelCount != e.Pixels.Size())
            op.draw = Draw::Plain;
        else
            op = resolve(e, p, frame, switches, flows);
        // wholes_ lists, in play order, every element drawn over the whole buffer: the plain ones
        // and the drawn ones without bands.
        if (op.draw == Draw::Plain || (op.draw != Draw::Nothing && !p.banded))
            wholes_.push_back(static_cast<uint32_t>(slot));
    }

    // The elements between two drawn whole, band by band; then the second of
    // them, whole.
    uint8_t* bits = buffer.Bits();
    const size_t bands = bandStart_.size() - 1;
    // When nothing is drawn whole and there is a worker for each band, the bands run at once. They
    // cover separate bytes, and each keeps play order among its own entries, so no locking is
    // needed.
    if (wholes_.empty() && bands > 1 && workers_ && bands <= workers_->Count()) {
        workers_->Run(bands, [&](size_t b) {
            uint32_t at = bandStart_[b];
            composeBand(bits, b, at, begin, end);
        });
        return;
    }
    bandAt_.assign(bandStart_.begin(), bandStart_.end() - 1);
    // Adding end as a final whole element draws the stretch after the last real one.
    wholes_.push_back(static_cast<uint32_t>(end));
    for (const uint32_t whole : wholes_) {
        // All bands are drawn up to the whole element first, then the element itself, so every
        // byte sees the elements in play order.
        for (size_t b = 0; b < bands; ++b)
            composeBand(bits, b, bandAt_[b], begin, whole);
        if (whole == end)
            break;
        if (ops_[whole].draw == Draw::Plain)
            ::CompositeElement(buffer, all[whole], frame, switches, flows);
        else
            draw(bits, ops_[whole], elements_[whole], elements_[whole].spanBegin, 0, UINT64_MAX);
    }
}

void FrameCompositor::composeBand(uint8_t* bits, size_t b, uint32_t& at, size_t begin, size_t whole) const
{
    constexpr uint32_t kAhead = 8;
    // The band covers bytes [lo, hi); draw clips the spans cut at its edges.
    const uint64_t lo = uint64_t(b) * bandBytes_;
    const uint64_t hi = lo + bandBytes_;
    const uint32_t stop = bandStart_[b + 1];
    // at is advanced by reference, so the next call for this band resumes at the first entry not
    // yet drawn.
    for (; at < stop && bandEntries_[at].slot < whole; ++at) {
        // Tubes lie apart in memory: fetch the spans and colours of later
        // ones while this one is drawn.
        if (at + kAhead < stop) {
            __builtin_prefetch(colours_.data() + 3 * spans_[bandEntries_[at + kAhead].span].src);
            if (at + 2 * kAhead < stop)
                __builtin_prefetch(spans_.data() + bandEntries_[at + 2 * kAhead].span);
        }
        const BandEntry& entry = bandEntries_[at];
        if (entry.slot < begin)
            continue;
        const Op& op = ops_[entry.slot];
        // Plain elements are in wholes_ and are drawn there, by the plain rules.
        if (op.draw != Draw::Plain)
            draw(bits, op, elements_[entry.slot], entry.span, lo, hi);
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
    // This is the same test as for a frame: the prepared layout must match, and the element must
    // be unchanged in type and pixel count. Otherwise the plain rules draw it.
    if (currentFor(buffer, data) && slot >= 0) {
        const Prepared& p = elements_[static_cast<size_t>(slot)];
        if (p.fast && p.zuType == e.ZuType && p.pixelCount == e.Pixels.Size()) {
            draw(buffer.Bits(), resolve(e, p, frame, switches, flows), p, p.spanBegin, 0, UINT64_MAX);
            return;
        }
    }
    ::CompositeElement(buffer, e, frame, switches, flows);
}

FrameCompositor::Op FrameCompositor::resolve(const PlayElement& e, const Prepared& p, int32_t frame,
                                             const CompositeSwitches& switches,
                                             const FlowLineGroups& flows) const
{
    using namespace PlayZuType;
    Op op;
    // An element with no spans, or a flow strip whose group is not shown, gets the default Op.
    if (p.spanBegin == p.spanEnd || (e.ZuType == FlowStrip && !flows.Shown(e.Zu)))
        return op;
    const FrameValues fv = ElementFrameValues(e, frame);
    const bool blend = switches.LayerBlend;
    op.level = fv.LevelByte;
    op.b = fv.B;
    op.g = fv.G;
    op.r = fv.R;
    const Draw copy = blend ? Draw::CopyBlend : Draw::Copy;
    switch (e.ZuType) {
    case SingleColor:
        // Level 0 without blending writes black. With blending, the maximum with 0 leaves the
        // buffer as it is, so nothing is drawn.
        if (op.level == 255)
            op.draw = copy;
        else if (op.level == 0)
            op.draw = blend ? Draw::Nothing : Draw::Zero;
        else
            op.draw = blend ? Draw::ScaledBlend : Draw::Scaled;
        break;
    case Masking:
        // Masking overwrites the buffer whether or not layers blend.
        op.draw = op.level == 255 ? Draw::Copy : op.level == 0 ? Draw::Zero : Draw::Scaled;
        break;
    case AlwaysOn:
    case FlowStrip:
        op.draw = copy;
        break;
    case Matte:
        op.draw = Draw::Copy;
        break;
    case FullColor:
        // Frameless full colour copies the stored colours. High quality scales the frame colour by
        // each pixel's own level. Otherwise every pixel takes the frame colour, and blending black
        // would change nothing.
        if (fv.Frameless)
            op.draw = copy;
        else if (switches.HighQuality)
            op.draw = blend ? Draw::LevelledBlend : Draw::Levelled;
        else if (blend)
            op.draw = (fv.R | fv.G | fv.B) ? Draw::FillBlend : Draw::Nothing;
        else
            op.draw = Draw::Fill;
        break;
    case Transparent:
        // The blend switch does not enter the transparent rules.
        op.draw = op.level == 255 ? Draw::TransparentFull : Draw::TransparentScaled;
        break;
    default:
        break;
    }
    return op;
}

void FrameCompositor::draw(uint8_t* bits, const Op& op, const Prepared& p, uint32_t span, uint64_t lo,
                           uint64_t hi) const
{
    if (op.draw == Draw::Nothing || op.draw == Draw::Plain)
        return;
    uint8_t pattern[48];
    if (op.draw == Draw::Levelled || op.draw == Draw::LevelledBlend || op.draw == Draw::Fill
        || op.draw == Draw::FillBlend)
        makePattern(pattern, op.b, op.g, op.r);
    const uint8_t* colours = colours_.data();
    const Span* end = spans_.data() + p.spanEnd;
    // Spans rise by place, so the walk stops at the first span that starts at or past hi.
    for (const Span* s = spans_.data() + span; s != end && s->dst < hi; ++s) {
        const uint64_t from = std::max<uint64_t>(s->dst, lo);
        const uint64_t to = std::min<uint64_t>(uint64_t(s->dst) + s->len, hi);
        if (from >= to)
            continue;
        // A band starts on a row, so on a pixel of every span it cuts.
        const uint32_t skip = static_cast<uint32_t>(from - s->dst);
        // Example: with stride 12 and bands of 24 bytes, a 12-byte span at byte 18, drawn in band
        // 1 (bytes 24..48), gives from 24, to 30, a skip of 6 bytes (two pixels) and len 6.
        const uint32_t len = static_cast<uint32_t>(to - from);
        uint8_t* dst = bits + from;
        const uint8_t* src = colours + 3 * s->src + skip;
        // The span's level bytes start at aux_[src + auxShift], and skip / 3 moves past the pixels
        // cut off; only the kernels that use aux look it up.
        auto aux = [&] { return aux_.data() + (static_cast<int64_t>(s->src) + p.auxShift + skip / 3); };
        switch (op.draw) {
        case Draw::Copy:
            copyColours<false>(dst, src, len);
            break;
        case Draw::CopyBlend:
            copyColours<true>(dst, src, len);
            break;
        case Draw::Scaled:
            scaledColours<false>(dst, src, len, op.level);
            break;
        case Draw::ScaledBlend:
            scaledColours<true>(dst, src, len, op.level);
            break;
        case Draw::Zero:
            std::memset(dst, 0, len);
            break;
        case Draw::Levelled:
            levelledColour<false>(dst, aux(), len, pattern);
            break;
        case Draw::LevelledBlend:
            levelledColour<true>(dst, aux(), len, pattern);
            break;
        case Draw::Fill:
            fillColour<false>(dst, len, pattern);
            break;
        case Draw::FillBlend:
            fillColour<true>(dst, len, pattern);
            break;
        case Draw::TransparentFull:
            transparentFull(dst, src, aux(), len);
            break;
        case Draw::TransparentScaled:
            transparentScaled(dst, src, aux(), len, op.level);
            break;
        case Draw::Nothing:
        case Draw::Plain:
            return;
        }
    }
}
