#include "output/ChipEncoding.h"

namespace {

constexpr uint8_t kHighNibble = 0xF0;
constexpr uint8_t kValueBits = 0xFE;
constexpr uint8_t kCountFlag = 0x01;
constexpr int kMaxRun10 = 15;
constexpr uint8_t kMaxCount11 = 255;
constexpr uint8_t kLitBit = 0x80;

// One dark frame in place of none.
constexpr uint8_t kDarkFrame[1] = {0};

std::span<const uint8_t> OrDark(std::span<const uint8_t> s)
{
    return s.empty() ? std::span<const uint8_t>(kDarkFrame) : s;
}

// Frame values 2.. of Version1.1: half, to the even neighbour on a tie,
// doubled, at most 255. Values are bytes, so the half is v / 2 exactly and
// a tie is an odd v.
uint8_t HalveToEven(uint8_t v)
{
    int half = v / 2;
    if ((v & 1) && (half & 1))
        ++half;
    return static_cast<uint8_t>(std::min(2 * half, 255));
}

}  // namespace

QStringList ChipEncodingTexts()
{
    return {QStringLiteral("Version1.0"), QStringLiteral("Version1.1"), QStringLiteral("普通控制器")};
}

QString ChipEncodingText(ChipEncoding e)
{
    switch (e) {
    case ChipEncoding::Version10:
        return QStringLiteral("Version1.0");
    case ChipEncoding::Version11:
        return QStringLiteral("Version1.1");
    case ChipEncoding::Ordinary:
        break;
    }
    return QStringLiteral("普通控制器");
}

std::optional<ChipEncoding> ChipEncodingFromText(const QString& text)
{
    for (ChipEncoding e : {ChipEncoding::Ordinary, ChipEncoding::Version10, ChipEncoding::Version11})
        if (text == ChipEncodingText(e))
            return e;
    return std::nullopt;
}

std::vector<uint8_t> EncodeOrdinary(std::span<const uint8_t> frames)
{
    const std::span<const uint8_t> s = OrDark(frames);
    std::vector<uint8_t> out(kOrdinaryFrames);
    size_t k = 0;
    for (int32_t f = 0; f < kOrdinaryFrames; ++f) {
        out[static_cast<size_t>(f)] = (s[k] & kLitBit) ? 1 : 0;
        if (++k == s.size())
            k = 0;
    }
    return out;
}

std::vector<uint8_t> EncodeVersion10(std::span<const uint8_t> frames)
{
    const std::span<const uint8_t> s = OrDark(frames);
    const size_t m = s.size();
    std::vector<uint8_t> out;
    out.reserve(m + 2);
    out.push_back(s[0] & kHighNibble);  // the run being counted is out.back()
    int n = 0;
    for (size_t j = 0; j < m; ++j) {
        const uint8_t v = s[j] & kHighNibble;
        if ((out.back() & kHighNibble) == v) {
            if (++n == kMaxRun10) {
                out.back() = static_cast<uint8_t>(out.back() + kMaxRun10);
                // The next run starts with the next frame's value; after the
                // last frame it stays a byte 0 with count 0.
                out.push_back(j + 1 < m ? (s[j + 1] & kHighNibble) : 0);
                n = 0;
            }
        } else {
            out.back() = static_cast<uint8_t>(out.back() + n);
            out.push_back(v);
            n = 1;
        }
    }
    out.back() = static_cast<uint8_t>(out.back() + n);
    out.push_back(0);
    return out;
}

std::vector<uint8_t> EncodeVersion11(std::span<uint8_t> frames)
{
    const bool empty = frames.empty();
    uint8_t dark = 0;
    const std::span<uint8_t> s = empty ? std::span<uint8_t>(&dark, 1) : frames;
    const size_t m = s.size();
    std::vector<uint8_t> out;
    out.reserve(m + 4);
    out.push_back(s[0] & kValueBits);
    size_t vpos = 0;  // value byte of the current run
    size_t b = 0;     // frame where the current run began
    for (size_t j = 1; j < m; ++j) {
        s[j] = HalveToEven(s[j]);
        const uint8_t v = s[j] & kValueBits;
        if (v == (s[b] & kValueBits)) {
            out[vpos] |= kCountFlag;
            if (out.size() == vpos + 1)
                out.push_back(0);
            if (out[vpos + 1] != kMaxCount11) {
                ++out[vpos + 1];
                continue;
            }
        }
        out.push_back(v);
        vpos = out.size() - 1;
        b = j;
    }
    for (uint8_t e : {1, 0, 1, 0})
        out.push_back(e);
    return out;
}

std::vector<uint8_t> EncodeChannel(ChipEncoding e, std::span<uint8_t> s)
{
    switch (e) {
    case ChipEncoding::Ordinary:
        return EncodeOrdinary(s);
    case ChipEncoding::Version10:
        return EncodeVersion10(s);
    case ChipEncoding::Version11:
        break;
    }
    return EncodeVersion11(s);
}
