#include "player/zlAniEditPlayClass.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "canvas/FillFormat.h"
#include "canvas/LineFormat.h"
#include "canvas/Shape.h"
#include "canvas/Shapes.h"
#include "foundation/Numeric.h"
#include "core/SharedHelpers.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"

namespace {

// The fields of the channel one tick steps.
struct FadeChannel {
    int32_t* level = nullptr;
    int32_t* hold = nullptr;
    bool* on = nullptr;
    int32_t* value = nullptr;  // colour channels only
};

// One tick of a channel with N steps. A trigger switches it on and, with an
// instant rise, puts it at full at once; while on it rises one step a tick
// and counts its hold; once the hold count reaches N it falls, one step a
// tick or, with an instant fall, to 0 at once. Worked in 64 bits so that no
// N a caller passes can overflow.
void StepChannel(const FadeChannel& c, bool trigger, int32_t n, int32_t instantOn, int32_t instantOff)
{
    int64_t level = *c.level;
    int64_t hold = *c.hold;
    if (trigger) {
        *c.on = true;
        hold = int64_t(n) * instantOn;
        if (instantOn == 1)
            level = n;
    }
    if (*c.on) {
        ++level;
        ++hold;
    } else {
        level = level - 1 - int64_t(instantOff) * n;
    }
    level = std::clamp<int64_t>(level, 0, n);
    if (hold >= n)
        *c.on = false;
    *c.level = static_cast<int32_t>(level);
    *c.hold = static_cast<int32_t>(std::min<int64_t>(hold, std::numeric_limits<int32_t>::max()));
}

uint8_t ChannelByte(int32_t value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

void zlAniEditPlayClass::Play(int32_t ID, uint8_t Visible, int32_t RGBtype, int32_t AniGrType,
                              int32_t AniLevel, int32_t ZuType)
{
    if (ID < 1)
        return;
    EditPlayTable& table = EditPlayTemp();
    const auto it = table.find(ID);
    if (it == table.end())
        return;
    EditPlayState& s = it->second;

    int32_t instantOn = 0;
    int32_t instantOff = 0;
    int32_t n = AniLevel;
    switch (AniGrType) {
    case 0:  // no gradient
        instantOn = 1;
        instantOff = 1;
        n = 1;
        break;
    case 2:  // on at once, fade out
        instantOn = 1;
        break;
    case 3:  // fade in, off at once
        instantOff = 1;
        break;
    default:  // 1 and any other value: fade in and fade out
        break;
    }
    // No steps count as one; a negative count too, which would otherwise
    // give channel values outside 0..255.
    if (n < 1)
        n = 1;

    bool brightness = false;
    FadeChannel channel;
    switch (ZuType) {
    case PlayZuType::SingleColor:
    case PlayZuType::Transparent:
    case PlayZuType::Masking:
        brightness = true;
        channel = {&s.LevelBright, &s.HoldBright, &s.OnBright, nullptr};
        break;
    case PlayZuType::FullColor:
        switch (RGBtype) {
        case 1:
            channel = {&s.LevelRed, &s.HoldRed, &s.OnRed, &s.ChannelRed};
            break;
        case 2:
            channel = {&s.LevelGreen, &s.HoldGreen, &s.OnGreen, &s.ChannelGreen};
            break;
        case 3:
            channel = {&s.LevelBlue, &s.HoldBlue, &s.OnBlue, &s.ChannelBlue};
            break;
        default:  // no channel stepped; the element is still repainted
            break;
        }
        break;
    default:
        return;
    }

    if (channel.level)
        StepChannel(channel, Visible == 255, n, instantOn, instantOff);

    if (brightness) {
        // The factor L / N as a 32-bit float. Both are exact in a float, so
        // the float quotient is the correctly rounded one.
        SetColor(ID, static_cast<float>(*channel.level) / static_cast<float>(n), 0, 0, 0);
        return;
    }
    if (channel.value) {
        // L / N x 255 to the nearest integer, a half to the even one. L x 255
        // is exact in a double and one division rounds it correctly; the
        // quotient of integers this small is either exactly a half or at
        // least 1 / (2N) away from one, so the rounding is that of the exact
        // value.
        *channel.value = RoundHalfEven(static_cast<double>(*channel.level) * 255.0 / n);
    }
    SetColor(ID, 0.0f, ChannelByte(s.ChannelRed), ChannelByte(s.ChannelGreen), ChannelByte(s.ChannelBlue));
}

bool zlAniEditPlayClass::MakeHdc()
{
    const PlayDataRecord& data = PlayData();
    // Create replaces the earlier buffer, or leaves it as it was when the
    // size allows none.
    return pixels_.Create(data.Width, data.Height);
}

void zlAniEditPlayClass::DeleteDC()
{
    pixels_.Free();
}

void zlAniEditPlayClass::ClsBitMap()
{
    pixels_.Clear();
}

const uint8_t* zlAniEditPlayClass::ProductsFor(float vh)
{
    const float level = SaneLevel(vh);
    // The levels a / 255 (the clip editor's level / 255, full and dark) are
    // the compositing's own table.
    const int32_t a = RoundHalfEven(static_cast<double>(level) * 255.0);
    if (static_cast<float>(a) / 255.0f == level)
        return LevelProducts()[static_cast<size_t>(a)].data();

    const uint32_t bits = std::bit_cast<uint32_t>(level);
    ProductRow& row = products_[(bits * 2654435761u) >> 27];
    if (!row.filled || row.bits != bits) {
        for (int b = 0; b < 256; ++b)
            row.bytes[static_cast<size_t>(b)] = RoundLevelProduct(level, static_cast<uint8_t>(b));
        row.bits = bits;
        row.filled = true;
    }
    return row.bytes.data();
}

void zlAniEditPlayClass::SetColor(int32_t ID, float Vh, uint8_t vR, uint8_t vG, uint8_t vB)
{
    if (!pixels_.IsCreated() || ID < 1)
        return;
    const PlayDataRecord& data = PlayData();
    if (!data.IdIndex.InRange(ID))
        return;
    const int32_t index = data.IdIndex(ID);
    if (index < 1 || !data.Elements.InRange(index))
        return;
    const PlayElement& element = data.Elements(index);

    bool flat = false;
    switch (element.ZuType) {
    case PlayZuType::SingleColor:
    case PlayZuType::Transparent:
    case PlayZuType::Masking:
        break;
    case PlayZuType::FullColor:
        flat = true;
        break;
    default:
        return;
    }

    const DynArray<PlayPixel>& list = element.Pixels;
    if (list.Dims() != 1 || list.UBound() < 1)
        return;
    const int64_t first = std::max<int64_t>(1, list.LBound()) - list.LBound();
    const PlayPixel* begin = list.Storage().data() + first;
    const PlayPixel* end = list.Storage().data() + list.Storage().size();

    // Every pixel must lie inside the buffer: play data captured at another
    // size than the buffer's leaves the element alone.
    const uint32_t width = static_cast<uint32_t>(pixels_.Width());
    const uint32_t height = static_cast<uint32_t>(pixels_.Height());
    bool outside = false;
    for (const PlayPixel* p = begin; p != end; ++p)
        outside |= (static_cast<uint32_t>(p->X) - 1u >= width) | (static_cast<uint32_t>(p->Y) - 1u >= height);
    if (outside)
        return;

    uint8_t* bits = pixels_.Bits();
    const size_t stride = static_cast<size_t>(pixels_.Stride());
    if (flat) {
        for (const PlayPixel* p = begin; p != end; ++p) {
            uint8_t* at = bits + static_cast<size_t>(p->Y - 1) * stride + static_cast<size_t>(p->X - 1) * 3;
            at[0] = vB;
            at[1] = vG;
            at[2] = vR;
        }
        return;
    }
    // Each captured byte times the 32-bit float factor, the product exact
    // (a float times a byte fits a double without loss) and rounded half to
    // even, as the compositing does: 255 x 0.5 gives 128, 5 x 0.5 gives 2.
    const uint8_t* product = ProductsFor(Vh);
    for (const PlayPixel* p = begin; p != end; ++p) {
        uint8_t* at = bits + static_cast<size_t>(p->Y - 1) * stride + static_cast<size_t>(p->X - 1) * 3;
        at[0] = product[p->B];
        at[1] = product[p->G];
        at[2] = product[p->R];
    }
}

void zlAniEditPlayClass::LoadPlayTempData(const Shapes& mainShapes)
{
    EditPlayTable table;
    const int count = mainShapes.Count();
    table.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) {
        const int32_t id = mainShapes.Item(i).ID();
        if (id < 1)
            continue;
        const Shape shape = mainShapes.ItemByID(id);
        EditPlayState s;
        s.SavedLineColor = shape.Line().Color();
        s.SavedFillColor = shape.Fill().Color();
        s.ColorFromLine = shape.LineVisible();
        ColorParts parts;
        parts.Color = s.ColorFromLine ? s.SavedLineColor : s.SavedFillColor;
        SplitColor(parts);
        s.BaseRed = parts.R;
        s.BaseGreen = parts.G;
        s.BaseBlue = parts.B;
        s.SavedHidden = shape.Hidden();
        table.insert_or_assign(id, s);
    }
    EditPlayTemp() = std::move(table);
}

void zlAniEditPlayClass::ClsPlayTempData()
{
    for (auto& [id, s] : EditPlayTemp()) {
        s.OnBright = s.OnRed = s.OnGreen = s.OnBlue = false;
        s.HoldBright = s.HoldRed = s.HoldGreen = s.HoldBlue = 0;
        s.LevelBright = s.LevelRed = s.LevelGreen = s.LevelBlue = 0;
        s.LastColor.reset();
    }
}
