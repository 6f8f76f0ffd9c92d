#include <gtest/gtest.h>

#include "FramePixels.h"

#include "foundation/Numeric.h"
#include "player/FrameCompositor.h"
#include "player/FrameRules.h"

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

PlayPixel pix(int32_t x, int32_t y, Rgb c, float level)
{
    PlayPixel p;
    p.X = x;
    p.Y = y;
    p.R = static_cast<uint8_t>(c.r);
    p.G = static_cast<uint8_t>(c.g);
    p.B = static_cast<uint8_t>(c.b);
    p.Level = level;
    return p;
}

PlayFrameColor frameColor(Rgb c)
{
    return PlayFrameColor::FromColor(c.r | (c.g << 8) | (c.b << 16));
}

enum class Frame { Inside, Tie, Outside, Frameless };

// A play data of one element with one pixel at (1, 1) of a 2 x 2 picture.
// Its colour list is 0..2: entry 1 (128, 64, 255), entry 2 (255, 1, 253).
PlayDataRecord onePixelShow(int32_t type, const PlayPixel& p, Frame frame)
{
    PlayDataRecord d;
    d.Width = 2;
    d.Height = 2;
    d.ElementCount = 1;
    d.Elements.ReDim(0, 1);
    PlayElement& e = d.Elements(1);
    e.Zu = 3;
    e.ZuType = type;
    if (frame == Frame::Frameless) {
        e.Colors.ReDim(0, 0);
    } else {
        e.Colors.ReDim(0, 2);
        e.Colors(1) = frameColor({128, 64, 255});
        e.Colors(2) = frameColor({255, 1, 253});
    }
    e.Pixels.ReDim(0, 1);
    e.Pixels(1) = p;
    return d;
}

int32_t frameNumber(Frame f)
{
    switch (f) {
    case Frame::Inside: return 1;
    case Frame::Tie: return 2;
    case Frame::Outside: return 3;
    case Frame::Frameless: return 1;
    }
    return 1;
}

// Composes element 1 both by the plain rules and by the compositor over the
// same starting buffer; both must give the same bytes.
FrameBuffer composeBoth(const PlayDataRecord& d, const FrameBuffer& start, int32_t frame,
                        const CompositeSwitches& sw, const FlowLineGroups& flows)
{
    FrameBuffer plain = start;
    for (int32_t i = 1; i <= d.Elements.UBound(); ++i)
        CompositeElement(plain, d.Elements(i), frame, sw, flows);
    FrameCompositor fast;
    fast.Prepare(d);
    FrameBuffer quick = start;
    for (int32_t i = 1; i <= d.Elements.UBound(); ++i)
        fast.CompositeElement(quick, d, i, frame, sw, flows);
    EXPECT_EQ(quick, plain) << "the compositor differs from the plain rules";
    return plain;
}

constexpr Rgb kUnder{250, 30, 120};
constexpr Rgb kOwn{200, 100, 50};
const float kOwnLevel = 200.0f / 255.0f;

} // namespace

TEST(FrameRules, LevelProductsRoundTheExactProductHalfToEven)
{
    const LevelProductTable& t = LevelProducts();
    for (uint32_t a = 0; a < 256; ++a) {
        const float level = static_cast<float>(a) / 255.0f;
        for (uint32_t b = 0; b < 256; ++b) {
            ASSERT_EQ(t[a][b], LevelProduct(a, b)) << a << " x " << b;
            ASSERT_EQ(t[a][b], RoundLevelProduct(level, static_cast<uint8_t>(b)));
        }
    }
    EXPECT_EQ(t[128][200], 100);
    EXPECT_EQ(t[255][77], 77);
    EXPECT_EQ(t[0][255], 0);
    // Any level: 0.5 x 253 = 126.5 goes to 126, 0.5 x 255 = 127.5 to 128.
    EXPECT_EQ(RoundLevelProduct(0.5f, 253), 126);
    EXPECT_EQ(RoundLevelProduct(0.5f, 255), 128);
    EXPECT_EQ(RoundLevelProduct(0.5f, 1), 0);
    EXPECT_EQ(RoundLevelProduct(2.0f, 200), 200);  // above 1 counts as 1
    EXPECT_EQ(RoundLevelProduct(std::numeric_limits<float>::quiet_NaN(), 200), 0);
}

TEST(FrameRules, FrameValues)
{
    PlayElement e;
    FrameValues v = ElementFrameValues(e, 1);  // no list
    EXPECT_TRUE(v.Frameless);
    EXPECT_EQ(v.LevelByte, 255);
    e.Colors.ReDim(0, 0);  // entry 0 only
    EXPECT_TRUE(ElementFrameValues(e, 1).Frameless);
    e.Colors.ReDim(0, 2);
    e.Colors(2) = frameColor({86, 52, 18});
    v = ElementFrameValues(e, 2);
    EXPECT_FALSE(v.Frameless);
    EXPECT_EQ(v.LevelByte, 86);
    EXPECT_EQ((Rgb{v.R, v.G, v.B}), (Rgb{86, 52, 18}));
    v = ElementFrameValues(e, 3);  // the list ends before the show
    EXPECT_FALSE(v.Frameless);
    EXPECT_EQ(v.LevelByte, 0);
    EXPECT_EQ((Rgb{v.R, v.G, v.B}), (Rgb{0, 0, 0}));
}

// One pixel per group type, layer blend, output quality and frame, over a
// buffer pixel (250, 30, 120).
TEST(FrameRules, RuleTable)
{
    using namespace PlayZuType;
    enum Quality { Std, High, AnyQ };
    struct Row {
        int32_t type;
        Rgb own;
        float level;
        Frame frame;
        bool blend;
        Quality quality;
        Rgb expected;
        bool flowShown = false;
    };
    const float L = kOwnLevel;
    const Row rows[] = {
        // single colour: round(L x own); R 128 gives (100, 50, 25)
        {SingleColor, kOwn, L, Frame::Inside, false, AnyQ, {100, 50, 25}},
        {SingleColor, kOwn, L, Frame::Inside, true, AnyQ, {250, 50, 120}},
        {SingleColor, kOwn, L, Frame::Outside, false, AnyQ, {0, 0, 0}},
        {SingleColor, kOwn, L, Frame::Outside, true, AnyQ, kUnder},
        {SingleColor, kOwn, L, Frame::Frameless, false, AnyQ, kOwn},
        {SingleColor, kOwn, L, Frame::Frameless, true, AnyQ, {250, 100, 120}},
        {SingleColor, kOwn, L, Frame::Tie, false, AnyQ, kOwn},  // R 255: unchanged
        // full colour
        {FullColor, kOwn, L, Frame::Frameless, false, AnyQ, kOwn},
        {FullColor, kOwn, L, Frame::Frameless, true, AnyQ, {250, 100, 120}},
        {FullColor, kOwn, L, Frame::Inside, false, Std, {128, 64, 255}},
        {FullColor, kOwn, L, Frame::Inside, true, Std, {250, 64, 255}},
        {FullColor, kOwn, L, Frame::Inside, false, High, {100, 50, 200}},
        {FullColor, kOwn, L, Frame::Inside, true, High, {250, 50, 200}},
        {FullColor, kOwn, L, Frame::Outside, false, AnyQ, {0, 0, 0}},
        {FullColor, kOwn, L, Frame::Outside, true, AnyQ, kUnder},
        // level 0.5 x (255, 1, 253): 127.5, 0.5 and 126.5 go to the even side
        {FullColor, kOwn, 0.5f, Frame::Tie, false, High, {128, 0, 126}},
        {FullColor, kOwn, 0.5f, Frame::Tie, true, High, {250, 30, 126}},
        // always on
        {AlwaysOn, kOwn, L, Frame::Outside, false, AnyQ, kOwn},
        {AlwaysOn, kOwn, L, Frame::Inside, true, AnyQ, {250, 100, 120}},
        // transparent picture (100, 40, 0) of brightness 100: darken, add
        {Transparent, {100, 40, 0}, 100 / 255.0f, Frame::Frameless, false, AnyQ, {250, 40, 20}},
        {Transparent, {100, 40, 0}, 100 / 255.0f, Frame::Frameless, true, AnyQ, {250, 40, 20}},
        {Transparent, {100, 40, 0}, 100 / 255.0f, Frame::Inside, true, AnyQ, {200, 20, 20}},
        {Transparent, {100, 40, 0}, 100 / 255.0f, Frame::Outside, false, AnyQ, {150, 0, 20}},
        // the sum wraps modulo 256 when the level is below the colour
        {Transparent, {200, 10, 10}, 10 / 255.0f, Frame::Frameless, false, AnyQ, {184, 30, 120}},
        // v = 220 darkens and adds; v = 221 covers, scaled by the frame level
        {Transparent, {220, 0, 0}, 220 / 255.0f, Frame::Frameless, false, AnyQ, {250, 0, 0}},
        {Transparent, {221, 0, 0}, 221 / 255.0f, Frame::Frameless, true, AnyQ, {221, 0, 0}},
        {Transparent, {230, 0, 0}, 230 / 255.0f, Frame::Inside, true, AnyQ, {115, 0, 0}},
        {Transparent, {230, 0, 0}, 230 / 255.0f, Frame::Outside, false, AnyQ, {0, 0, 0}},
        // level 0.5: v = round(127.5) = 128
        {Transparent, {100, 40, 0}, 0.5f, Frame::Frameless, false, AnyQ, {222, 40, 0}},
        // masking picture: no blending
        {Masking, kOwn, L, Frame::Inside, true, AnyQ, {100, 50, 25}},
        {Masking, kOwn, L, Frame::Outside, true, AnyQ, {0, 0, 0}},
        {Masking, kOwn, L, Frame::Frameless, false, AnyQ, kOwn},
        // flow strip: only with its lines shown
        {FlowStrip, kOwn, L, Frame::Outside, false, AnyQ, kOwn, true},
        {FlowStrip, kOwn, L, Frame::Inside, true, AnyQ, {250, 100, 120}, true},
        {FlowStrip, kOwn, L, Frame::Inside, false, AnyQ, kUnder, false},
        // matte picture: its own colour, no blending
        {Matte, kOwn, L, Frame::Outside, true, AnyQ, kOwn},
        // nothing drawn
        {Unnamed, kOwn, L, Frame::Inside, false, AnyQ, kUnder},
        {AlwaysDark, kOwn, L, Frame::Inside, false, AnyQ, kUnder},
        {Background, kOwn, L, Frame::Frameless, false, AnyQ, kUnder},
        {OutsideGroups, kOwn, L, Frame::Frameless, false, AnyQ, kUnder},
        {-1, kOwn, L, Frame::Frameless, false, AnyQ, kUnder},
        {42, kOwn, L, Frame::Frameless, false, AnyQ, kUnder},
    };
    for (const Row& row : rows) {
        for (const bool high : {false, true}) {
            if ((row.quality == Std && high) || (row.quality == High && !high))
                continue;
            const PlayDataRecord d = onePixelShow(row.type, pix(1, 1, row.own, row.level), row.frame);
            FrameBuffer start;
            ASSERT_TRUE(start.Create(2, 2));
            setPixel(start, 1, 1, kUnder);
            FlowLineGroups flows;
            flows.Set(3, row.flowShown);
            const FrameBuffer out = composeBoth(d, start, frameNumber(row.frame), {row.blend, high}, flows);
            EXPECT_EQ(pixelAt(out, 1, 1), row.expected)
                << "type " << row.type << " frame " << static_cast<int>(row.frame) << " blend " << row.blend
                << " high " << high;
            // The other pixels stay as they were.
            EXPECT_EQ(pixelAt(out, 2, 1), (Rgb{0, 0, 0}));
        }
    }
}

TEST(FrameRules, BytesOutsideTheBufferAreSkippedOneByOne)
{
    // Width 3: stride 12, three padding bytes; width 5: stride 16, one.
    for (const int32_t width : {3, 5}) {
        PlayDataRecord d;
        d.Width = width;
        d.Height = 2;
        d.ElementCount = 1;
        d.Elements.ReDim(0, 1);
        PlayElement& e = d.Elements(1);
        e.ZuType = PlayZuType::AlwaysOn;
        e.Pixels.ReDim(0, 6);
        const Rgb c{11, 22, 33};
        e.Pixels(1) = pix(0, 1, c, 1.0f);          // left of the picture
        e.Pixels(2) = pix(width + 1, 1, c, 1.0f);  // in the row padding
        e.Pixels(3) = pix(2, 0, c, 1.0f);          // below
        e.Pixels(4) = pix(2, 3, c, 1.0f);          // above
        e.Pixels(5) = pix(-2147483647, 1, c, 1.0f);
        e.Pixels(6) = pix(1, 2, c, 1.0f);          // inside, after all the others
        FrameBuffer start;
        ASSERT_TRUE(start.Create(width, 2));
        const FrameBuffer out = composeBoth(d, start, 1, {}, {});
        FrameBuffer expected = start;
        setPixel(expected, 1, 2, c);
        const int pad = expected.Stride() - width * 3;
        // Padding bytes of row 1 take blue, green, red as far as they reach.
        const uint8_t bgr[3] = {33, 22, 11};
        for (int k = 0; k < pad; ++k)
            expected.Row(1)[width * 3 + k] = bgr[k];
        EXPECT_EQ(out, expected) << "width " << width;
    }
}

TEST(FrameRules, BuildBackground)
{
    DynArray<PlayElement> elements;
    elements.ReDim(0, 3);
    elements(1).ZuType = PlayZuType::Background;
    elements(1).Pixels.ReDim(0, 2);
    elements(1).Pixels(1) = pix(1, 1, {10, 20, 30}, 0.1f);
    elements(1).Pixels(2) = pix(2, 1, {40, 50, 60}, 0.2f);
    elements(2).ZuType = PlayZuType::SingleColor;  // not a background
    elements(2).Pixels.ReDim(0, 1);
    elements(2).Pixels(1) = pix(1, 2, {99, 99, 99}, 1.0f);
    elements(3).ZuType = PlayZuType::Background;   // later wins
    elements(3).Pixels.ReDim(0, 2);
    elements(3).Pixels(1) = pix(2, 1, {0, 5, 0}, 0.1f);
    elements(3).Pixels(2) = pix(9, 9, {1, 1, 1}, 0.1f);  // outside
    FrameBuffer bg;
    ASSERT_TRUE(bg.Create(2, 2));
    bg.Row(2)[0] = 77;  // made black first
    BuildBackground(elements, bg);
    EXPECT_EQ(pixelAt(bg, 1, 1), (Rgb{10, 20, 30}));
    EXPECT_EQ(pixelAt(bg, 2, 1), (Rgb{0, 5, 0}));
    EXPECT_EQ(pixelAt(bg, 1, 2), (Rgb{0, 0, 0}));
}

// Random shows of every group type, with overlaps, pixels that share a place
// within an element, pixels outside the picture and levels of every kind: the
// compositor gives the bytes of the plain rules for whole frames.
TEST(FrameRules, CompositorMatchesThePlainRules)
{
    std::mt19937 rng(20040321);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int32_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
    for (int round = 0; round < 6; ++round) {
        PlayDataRecord d;
        d.Width = pick(1, 23);
        d.Height = pick(1, 9);
        d.ElementCount = 40;
        d.Elements.ReDim(0, d.ElementCount);
        for (int32_t i = 1; i <= d.ElementCount; ++i) {
            PlayElement& e = d.Elements(i);
            e.ZuType = types[pick(0, 10)];
            e.Zu = pick(0, 4);
            const int frames = pick(0, 3);
            e.Colors.ReDim(0, frames);
            for (int f = 1; f <= frames; ++f)
                e.Colors(f) = frameColor({pick(0, 255), pick(0, 255), pick(0, 255)});
            const int n = pick(0, 30);
            e.Pixels.ReDim(0, n);
            const int shape = pick(0, 3);  // 0 inside, 1 with shared places, 2 reaching out, 3 odd levels
            const int x0 = pick(1, d.Width);
            const int y0 = pick(1, d.Height);
            for (int j = 1; j <= n; ++j) {
                PlayPixel& p = e.Pixels(j);
                const int k = shape == 1 ? pick(0, 3) : j - 1;
                p.X = 1 + (x0 - 1 + k) % d.Width;
                p.Y = 1 + (y0 - 1 + k / d.Width) % d.Height;
                if (shape == 2 && pick(0, 3) == 0) {
                    p.X = pick(-2, d.Width + 2);
                    p.Y = pick(-1, d.Height + 1);
                }
                p.R = static_cast<uint8_t>(pick(0, 255));
                p.G = static_cast<uint8_t>(pick(0, 255));
                p.B = static_cast<uint8_t>(pick(0, 255));
                const int level = pick(0, 255);
                p.Level = shape == 3 ? static_cast<float>(level) / 256.0f : static_cast<float>(level) / 255.0f;
            }
        }
        FrameCompositor fast;
        fast.Prepare(d);
        EXPECT_GT(fast.FastElementCount(), 0u);
        FlowLineGroups flows;
        flows.Set(1, true);
        flows.Set(3, true);
        for (int mode = 0; mode < 4; ++mode) {
            d.LayerBlend = (mode & 1) ? -1 : 0;
            d.OutputQuality = (mode & 2) ? 1 : 0;
            FrameBuffer plain;
            ASSERT_TRUE(plain.Create(d.Width, d.Height));
            for (size_t b = 0; b < plain.SizeImage(); ++b)
                plain.Bits()[b] = static_cast<uint8_t>(pick(0, 255));
            FrameBuffer quick = plain;
            for (int32_t f = 0; f <= 4; ++f) {
                const CompositeSwitches sw = CompositeSwitches::Of(d);
                for (int32_t i = 1; i <= d.ElementCount; ++i)
                    CompositeElement(plain, d.Elements(i), f, sw, flows);
                fast.CompositeFrame(quick, d, f, flows);
                ASSERT_EQ(quick, plain) << "round " << round << " mode " << mode << " frame " << f;
            }
        }
    }
}

TEST(FrameRules, CompositorFollowsChangesAfterPrepare)
{
    PlayDataRecord d = onePixelShow(PlayZuType::SingleColor, pix(1, 1, kOwn, kOwnLevel), Frame::Inside);
    FrameCompositor fast;
    fast.Prepare(d);
    EXPECT_EQ(fast.FastElementCount(), 2u);  // entry 0 and the element
    // The colour expansion may change the group type and the frame colours.
    d.Elements(1).ZuType = PlayZuType::Matte;
    d.Elements(1).Colors(1) = frameColor({0, 0, 0});
    FrameBuffer out;
    ASSERT_TRUE(out.Create(2, 2));
    fast.CompositeFrame(out, d, 1, {});
    EXPECT_EQ(pixelAt(out, 1, 1), kOwn);
    // A buffer of another size is composed by the plain rules.
    FrameBuffer other;
    ASSERT_TRUE(other.Create(1, 1));
    fast.CompositeFrame(other, d, 1, {});
    EXPECT_EQ(pixelAt(other, 1, 1), kOwn);
}

TEST(FrameRules, FlowLinesComeFromTheGroupsFirstSegment)
{
    MainDataRecord project;
    project.Groups.ReDim(1, 120);
    auto flowGroup = [&](int32_t g, int playPositions, int16_t showLines) {
        ZuRecord& z = project.Groups(g);
        z.ZuType = PlayZuType::FlowStrip;
        z.AniRecords.ReDim(0, 1);
        z.AniRecords(1).Para[0].ShowLines = showLines;
        if (playPositions >= 0)
            z.PlayOrder.ReDim(0, playPositions);
    };
    flowGroup(1, 1, -1);   // shown
    flowGroup(2, 0, -1);   // empty play order
    flowGroup(3, -1, -1);  // play order never dimensioned
    flowGroup(4, 2, 0);    // lines off
    flowGroup(120, 1, 1);
    project.Groups(5).PlayOrder.ReDim(0, 1);  // no segment 1
    const FlowLineGroups shown = FlowLineGroups::FromProject(project);
    EXPECT_TRUE(shown.Shown(1));
    EXPECT_FALSE(shown.Shown(2));
    EXPECT_FALSE(shown.Shown(3));
    EXPECT_FALSE(shown.Shown(4));
    EXPECT_FALSE(shown.Shown(5));
    EXPECT_TRUE(shown.Shown(120));
    EXPECT_FALSE(shown.Shown(0));
    EXPECT_FALSE(shown.Shown(121));
    EXPECT_FALSE(FlowLineGroups::FromProject(MainDataRecord{}).Shown(1));
}

// Large elements are put in place order by rows: pixels listed column by
// column (as captured), in no order, and sharing places.
TEST(FrameRules, CompositorMatchesThePlainRulesForLargeElements)
{
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    PlayDataRecord d;
    d.Width = 81;
    d.Height = 70;
    d.ElementCount = 3;
    d.Elements.ReDim(0, 3);
    const int32_t types[] = {PlayZuType::Transparent, PlayZuType::FullColor, PlayZuType::SingleColor};
    for (int32_t i = 1; i <= 3; ++i) {
        PlayElement& e = d.Elements(i);
        e.ZuType = types[i - 1];
        e.Colors.ReDim(0, 1);
        e.Colors(1) = frameColor({200, 90, 30});
        std::vector<PlayPixel> list;
        for (int32_t x = 1; x <= d.Width; ++x)
            for (int32_t y = 1; y <= d.Height; ++y) {
                const int level = pick(1, 255);
                list.push_back(pix(x, y, {level, pick(0, level), pick(0, level)}, level / 255.0f));
            }
        if (i == 2)  // in no order
            std::shuffle(list.begin(), list.end(), rng);
        for (int k = 0; k < 300; ++k) {  // places taken twice
            PlayPixel again = list[static_cast<size_t>(pick(0, int(list.size()) - 1))];
            again.R = static_cast<uint8_t>(pick(0, 255));
            list.insert(list.begin() + pick(0, int(list.size())), again);
        }
        e.Pixels.ReDim(0, static_cast<int32_t>(list.size()));
        for (size_t j = 0; j < list.size(); ++j)
            e.Pixels(static_cast<int64_t>(j) + 1) = list[j];
    }
    FrameCompositor fast;
    fast.Prepare(d);
    EXPECT_EQ(fast.FastElementCount(), 4u);
    for (const bool blend : {false, true}) {
        d.LayerBlend = blend ? -1 : 0;
        d.OutputQuality = 1;
        FrameBuffer plain;
        ASSERT_TRUE(plain.Create(d.Width, d.Height));
        for (size_t b = 0; b < plain.SizeImage(); ++b)
            plain.Bits()[b] = static_cast<uint8_t>(pick(0, 255));
        FrameBuffer quick = plain;
        for (int32_t i = 1; i <= 3; ++i)
            CompositeElement(plain, d.Elements(i), 1, CompositeSwitches::Of(d), {});
        fast.CompositeFrame(quick, d, 1, {});
        EXPECT_EQ(quick, plain) << "blend " << blend;
        fast.Prepare(d);  // again, on its own storage
    }
}

// A preparation holds while the pixels, group types and picture size stay;
// frame colours and switches may change under it.
TEST(FrameRules, CompositorPreparationHoldsUntilThePixelsChange)
{
    PlayDataRecord d = onePixelShow(PlayZuType::Transparent, pix(1, 1, kOwn, kOwnLevel), Frame::Inside);
    FrameCompositor fast;
    EXPECT_FALSE(fast.PreparedFor(d));
    fast.Prepare(d);
    EXPECT_TRUE(fast.PreparedFor(d));
    d.Elements(1).Colors(1) = frameColor({1, 2, 3});
    d.LayerBlend = -1;
    d.OutputQuality = 1;
    EXPECT_TRUE(fast.PreparedFor(d)) << "frame colours and switches";

    struct Change {
        const char* what;
        std::function<void(PlayDataRecord&)> apply;
    };
    const Change changes[] = {
        {"a capture", [](PlayDataRecord& r) { r.PixelsStamp.Renew(); }},
        {"a group type", [](PlayDataRecord& r) { r.Elements(1).ZuType = PlayZuType::Matte; }},
        {"a pixel list", [](PlayDataRecord& r) { r.Elements(1).Pixels.ReDim(0, 2); }},
        {"the elements", [](PlayDataRecord& r) { r.Elements.ReDim(0, 2); }},
        {"the size", [](PlayDataRecord& r) { r.Height = 3; }},
    };
    for (const Change& c : changes) {
        PlayDataRecord changed = d;
        fast.Prepare(changed);
        ASSERT_TRUE(fast.PreparedFor(changed)) << c.what;
        c.apply(changed);
        EXPECT_FALSE(fast.PreparedFor(changed)) << c.what;
    }
    // A copy has the pixels (and the stamp) of its source, in lists of its own.
    fast.Prepare(d);
    const PlayDataRecord copy = d;
    EXPECT_FALSE(fast.PreparedFor(copy));
    EXPECT_EQ(copy.PixelsStamp.Value, d.PixelsStamp.Value);
    // Records made apart have stamps of their own, and the stamp is no part of
    // the record's contents.
    EXPECT_NE(PlayDataRecord().PixelsStamp.Value, PlayDataRecord().PixelsStamp.Value);
    EXPECT_EQ(PlayDataRecord(), PlayDataRecord());
}

// Whole-frame transparent pictures: rows of bright pixels (copied straight at
// full level), of dark ones and of every brightness, at full and faded frame
// levels, with and without layer blending; and a high-quality full-colour
// picture over them.
TEST(FrameRules, CompositorMatchesThePlainRulesForFullFramePictures)
{
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    PlayDataRecord d;
    d.Width = 64;  // rows without padding: one span for the whole picture
    d.Height = 6;
    d.ElementCount = 3;
    d.Elements.ReDim(0, 3);
    const int32_t types[] = {PlayZuType::Transparent, PlayZuType::Transparent, PlayZuType::FullColor};
    for (int32_t i = 1; i <= 3; ++i) {
        PlayElement& e = d.Elements(i);
        e.ZuType = types[i - 1];
        e.Colors.ReDim(0, 2);
        e.Colors(1) = PlayFrameColor::FromColor(255);
        e.Colors(2) = PlayFrameColor::FromColor(200);
        e.Pixels.ReDim(0, d.Width * d.Height);
        int32_t j = 1;
        for (int32_t x = 1; x <= d.Width; ++x)  // column by column, as captured
            for (int32_t y = 1; y <= d.Height; ++y) {
                int level = pick(0, 255);
                if (y <= 2)
                    level = pick(221, 255);  // brighter than the cover
                else if (y == 3)
                    level = x % 2 ? 0 : 220;
                e.Pixels(j++) = pix(x, y, {level, pick(0, level), pick(0, level)}, level / 255.0f);
            }
    }
    for (const bool blend : {false, true})
        for (int32_t frame = 1; frame <= 2; ++frame) {
            SCOPED_TRACE(testing::Message() << "blend " << blend << " frame " << frame);
            d.LayerBlend = blend ? -1 : 0;
            d.OutputQuality = 1;
            FrameBuffer start;
            ASSERT_TRUE(start.Create(d.Width, d.Height));
            for (size_t b = 0; b < start.SizeImage(); ++b)
                start.Bits()[b] = static_cast<uint8_t>(pick(0, 255));
            composeBoth(d, start, frame, CompositeSwitches::Of(d), {});
        }
}

// Whole-frame transparent pictures among tubes: random scenes of pictures
// and tubes that overlap them and one another, at picture sizes with and
// without row padding, full and faded levels, with and without layer
// blending; by whole frames and element by element; and after an element
// changed under the preparation. Each in one band, and in three and four
// bands composed at once, with and without elements drawn whole between
// the bands (a place taken twice, a pixel outside).
TEST(FrameRules, CompositorMatchesThePlainRulesForWholeFramePicturesAmongTubes)
{
    std::mt19937 rng(53);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    struct Scene {
        int32_t width;
        int32_t height;
        const char* layout;  // P: whole-frame picture, t: tube, d: tube taking a place twice, o: tube reaching outside
    };
    const Scene scenes[] = {
        {37, 11, "PtttttttttP"},  // rows padded
        {32, 9, "tPttttPtttt"},   // rows not padded: one span
        {29, 7, "PtdtPtPtdPP"},
        {33, 8, "PttottP"},       // a tube that reaches out
        {20, 6, "PP"},
        {3, 2, "tPtP"},           // fewer rows than bands
    };
    for (const Scene& sc : scenes) {
        for (const int bands : {1, 3, 4}) {
            SCOPED_TRACE(std::string(sc.layout) + " in " + std::to_string(bands) + " bands");
            PlayDataRecord d;
            d.Width = sc.width;
            d.Height = sc.height;
            const int32_t n = static_cast<int32_t>(std::strlen(sc.layout));
            d.ElementCount = n;
            d.Elements.ReDim(0, n);
            const int32_t tubeTypes[] = {PlayZuType::SingleColor, PlayZuType::FullColor, PlayZuType::AlwaysOn,
                                         PlayZuType::Transparent, PlayZuType::Masking, PlayZuType::Matte,
                                         PlayZuType::FlowStrip};
            for (int32_t i = 1; i <= n; ++i) {
                PlayElement& e = d.Elements(i);
                const char kind = sc.layout[i - 1];
                e.Zu = pick(1, 3);
                e.Colors.ReDim(0, 3);
                for (int32_t f = 1; f <= 3; ++f)
                    e.Colors(f) = f == 1 ? PlayFrameColor::FromColor(255) : frameColor({pick(0, 255), pick(0, 255), pick(0, 255)});
                std::vector<PlayPixel> list;
                if (kind == 'P') {
                    e.ZuType = PlayZuType::Transparent;
                    for (int32_t x = 1; x <= d.Width; ++x)  // column by column, as captured
                        for (int32_t y = 1; y <= d.Height; ++y) {
                            const int level = pick(0, 3) == 0 ? pick(221, 255) : pick(0, 255);
                            list.push_back(pix(x, y, {level, pick(0, level), pick(0, level)}, level / 255.0f));
                        }
                } else {
                    e.ZuType = tubeTypes[pick(0, 6)];
                    const bool down = pick(0, 1);
                    const int len = pick(1, 12);
                    const int x0 = pick(1, d.Width);
                    const int y0 = pick(1, d.Height);
                    for (int k = 0; k < len; ++k)
                        for (int t = 0; t < 2; ++t) {
                            int x = down ? x0 + t : x0 + k;
                            int y = down ? y0 + k : y0 + t;
                            x = 1 + (x - 1) % d.Width;
                            y = 1 + (y - 1) % d.Height;
                            list.push_back(pix(x, y, {pick(0, 255), pick(0, 255), pick(0, 255)}, pick(0, 255) / 255.0f));
                        }
                    if (kind == 'd')  // a place taken twice
                        list.push_back(list[static_cast<size_t>(pick(0, int(list.size()) - 1))]);
                    if (kind == 'o')
                        list.push_back(pix(d.Width + 1, 1, {1, 2, 3}, 1.0f));
                }
                e.Pixels.ReDim(0, static_cast<int32_t>(list.size()));
                for (size_t j = 0; j < list.size(); ++j)
                    e.Pixels(static_cast<int64_t>(j) + 1) = list[j];
            }
            FrameCompositor fast;
            fast.SetBands(bands);
            fast.Prepare(d);
            FlowLineGroups flows;
            flows.Set(1, true);
            for (int mode = 0; mode < 4; ++mode) {
                d.LayerBlend = (mode & 1) ? -1 : 0;
                d.OutputQuality = (mode & 2) ? 1 : 0;
                const CompositeSwitches sw = CompositeSwitches::Of(d);
                FrameBuffer plain;
                ASSERT_TRUE(plain.Create(d.Width, d.Height));
                for (size_t b = 0; b < plain.SizeImage(); ++b)
                    plain.Bits()[b] = static_cast<uint8_t>(pick(0, 255));
                FrameBuffer whole = plain;
                FrameBuffer single = plain;
                for (int32_t f = 0; f <= 3; ++f) {
                    for (int32_t i = 1; i <= n; ++i) {
                        CompositeElement(plain, d.Elements(i), f, sw, flows);
                        fast.CompositeElement(single, d, i, f, sw, flows);
                    }
                    fast.CompositeFrame(whole, d, f, flows);
                    ASSERT_EQ(whole, plain) << "mode " << mode << " frame " << f;
                    ASSERT_EQ(single, plain) << "element by element, mode " << mode << " frame " << f;
                }
            }
            // An element changed under the preparation: composed by the plain
            // rules, the others as prepared.
            for (int32_t i = 2; i < n; ++i)
                if (sc.layout[i - 1] != 'P') {
                    d.Elements(i).Pixels.ReDim(0, d.Elements(i).Pixels.UBound() + 1);
                    d.Elements(i).Pixels(d.Elements(i).Pixels.UBound()) = pix(1, 1, {9, 8, 7}, 1.0f);
                    break;
                }
            FrameBuffer plain;
            ASSERT_TRUE(plain.Create(d.Width, d.Height));
            for (size_t b = 0; b < plain.SizeImage(); ++b)
                plain.Bits()[b] = static_cast<uint8_t>(pick(0, 255));
            FrameBuffer whole = plain;
            for (int32_t i = 1; i <= n; ++i)
                CompositeElement(plain, d.Elements(i), 2, CompositeSwitches::Of(d), flows);
            fast.CompositeFrame(whole, d, 2, flows);
            EXPECT_EQ(whole, plain) << "after a change";
        }
    }
}
