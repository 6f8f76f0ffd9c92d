// The editors' preview renderer: the fade engine, the painting of single
// elements from their captured pixels, the frame buffer and the per-element
// state loaded from the drawing.
#include <gtest/gtest.h>

#include "FramePixels.h"

#include "canvas/Canvas.h"
#include "core/AniDataInit.h"
#include "core/FreeObjectsHooks.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/PlayerHooks.h"
#include "player/zlAniEditPlayClass.h"

#include <vector>

namespace {

PlayPixel pix(int32_t x, int32_t y, Rgb c)
{
    PlayPixel p;
    p.X = x;
    p.Y = y;
    p.R = static_cast<uint8_t>(c.r);
    p.G = static_cast<uint8_t>(c.g);
    p.B = static_cast<uint8_t>(c.b);
    p.Level = static_cast<float>(std::max({c.r, c.g, c.b})) / 255.0f;
    return p;
}

constexpr int32_t kSingle = 5;       // single-colour element, pixels (1,1) and (2,1)
constexpr int32_t kFull = 9;         // full-colour element, pixels (3,2) and (4,2)
constexpr int32_t kDark = 12;        // always-dark element, pixel (5,3)
constexpr int32_t kTransparent = 3;  // transparent picture, pixel (6,4), overlapping nothing
constexpr int32_t kNoPixels = 7;     // single-colour element without pixels

const Rgb kSingleA{200, 100, 51};
const Rgb kSingleB{255, 5, 3};

// A play picture of 8 x 6 with five elements, and a state entry for each.
class EditPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        PlayDataRecord& d = PlayData();
        d.Width = 8;
        d.Height = 6;
        struct Def {
            int32_t id, type;
            std::vector<PlayPixel> pixels;
        };
        const std::vector<Def> defs = {
            {kSingle, PlayZuType::SingleColor, {pix(1, 1, kSingleA), pix(2, 1, kSingleB)}},
            {kFull, PlayZuType::FullColor, {pix(3, 2, {10, 20, 30}), pix(4, 2, {40, 50, 60})}},
            {kDark, PlayZuType::AlwaysDark, {pix(5, 3, {90, 90, 90})}},
            {kTransparent, PlayZuType::Transparent, {pix(6, 4, {255, 128, 1})}},
            {kNoPixels, PlayZuType::SingleColor, {}},
        };
        d.ElementCount = static_cast<int32_t>(defs.size());
        d.Elements.ReDim(0, d.ElementCount);
        for (int32_t i = 1; i <= d.ElementCount; ++i) {
            const Def& def = defs[static_cast<size_t>(i - 1)];
            PlayElement& e = d.Elements(i);
            e.ID = def.id;
            e.ZuType = def.type;
            e.Pixels.ReDim(0, static_cast<int32_t>(def.pixels.size()));
            for (size_t j = 0; j < def.pixels.size(); ++j)
                e.Pixels(static_cast<int64_t>(j) + 1) = def.pixels[j];
            ASSERT_TRUE(d.IndexElementId(def.id, i));
            EditPlayTemp()[def.id] = EditPlayState{};
        }
        ASSERT_TRUE(AniEditPlay().MakeHdc());
    }
    void TearDown() override
    {
        Session::Reset();
        Session::CollectRetired();
    }

    static const FrameBuffer& Buffer() { return AniEditPlay().RendererPixels(); }
    static EditPlayState& State(int32_t id) { return EditPlayTemp().at(id); }
    // A copy of the buffer's bytes.
    static std::vector<uint8_t> Bytes()
    {
        return {Buffer().Bits(), Buffer().Bits() + Buffer().SizeImage()};
    }
};

// Ticks of one single-colour element's brightness channel: the visible
// levels given, the steps L expected after each tick.
struct FadeCase {
    const char* name;
    int32_t gradient;
    int32_t levels;
    std::vector<int> visible;
    std::vector<int> steps;
};

TEST_F(EditPreview, BrightnessFadesOfEveryGradientType)
{
    const int32_t T = 255;
    const FadeCase cases[] = {
        // One trigger, then the channel runs down (N = 3).
        {"none, N ignored", 0, 3, {T, 0, 0}, {1, 0, 0}},
        {"fade in and out", 1, 3, {T, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 2, 1, 0, 0}},
        {"on at once, fade out", 2, 3, {T, 0, 0, 0, 0}, {3, 2, 1, 0, 0}},
        {"fade in, off at once", 3, 3, {T, 0, 0, 0, 0}, {1, 2, 3, 0, 0}},
        {"unknown type as fade in and out", 5, 3, {T, 0, 0, 0, 0, 0}, {1, 2, 3, 2, 1, 0}},
        // No steps: one step.
        {"none, N = 0", 0, 0, {T, 0}, {1, 0}},
        {"fade in and out, N = 0", 1, 0, {T, 0, 0}, {1, 0, 0}},
        {"on at once, N = 0", 2, 0, {T, 0}, {1, 0}},
        {"fade in, N = 0", 3, 0, {T, 0}, {1, 0}},
        {"negative N as 1", 1, -4, {T, 0}, {1, 0}},
        // Triggered on every tick: climbs to full, holds N - 1 ticks after the
        // last trigger, then falls.
        {"held by triggers", 1, 3, {T, T, T, T, T, 0, 0, 0, 0, 0}, {1, 2, 3, 3, 3, 3, 3, 2, 1, 0}},
        {"held, off at once", 3, 3, {T, T, T, T, 0, 0, 0}, {1, 2, 3, 3, 3, 3, 0}},
        // A trigger during the fall rises again from where it is.
        {"re-triggered while falling", 1, 3, {T, 0, 0, 0, T, 0, 0, 0}, {1, 2, 3, 2, 3, 3, 3, 2}},
        // Types 0 and 2 are full on every trigger and fall from the next tick.
        {"on at once, triggers", 2, 3, {T, 0, T, 0, 0}, {3, 2, 3, 2, 1}},
        // 254 is no trigger.
        {"254 leaves it dark", 1, 3, {254, 254, 1}, {0, 0, 0}},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AniEditPlay().ClsPlayTempData();
        const int32_t n = c.gradient == 0 || c.levels < 1 ? 1 : c.levels;
        for (size_t t = 0; t < c.visible.size(); ++t) {
            AniEditPlay().Play(kSingle, static_cast<uint8_t>(c.visible[t]), 0, c.gradient, c.levels,
                               PlayZuType::SingleColor);
            ASSERT_EQ(State(kSingle).LevelBright, c.steps[t]) << "tick " << t;
            const float factor = static_cast<float>(c.steps[t]) / static_cast<float>(n);
            const Rgb expected{RoundLevelProduct(factor, 200), RoundLevelProduct(factor, 100),
                               RoundLevelProduct(factor, 51)};
            ASSERT_EQ(pixelAt(Buffer(), 1, 1), expected) << "tick " << t;
        }
    }
    // N = 3: a third of (200, 100, 51) and the full colour.
    AniEditPlay().ClsPlayTempData();
    AniEditPlay().Play(kSingle, 255, 0, 1, 3, PlayZuType::SingleColor);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{67, 33, 17}));
    AniEditPlay().Play(kSingle, 255, 0, 2, 3, PlayZuType::SingleColor);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), kSingleA);
    EXPECT_EQ(pixelAt(Buffer(), 2, 1), kSingleB);
    // The other colour channels and the brightness of other types stay.
    EXPECT_EQ(State(kSingle).LevelRed, 0);
    EXPECT_FALSE(State(kSingle).OnRed);
}

TEST_F(EditPreview, BrightnessTypesAndHalvesToEven)
{
    // Masking and transparent groups take the brightness channel too.
    AniEditPlay().Play(kSingle, 255, 2, 1, 6, PlayZuType::Masking);
    EXPECT_EQ(State(kSingle).LevelBright, 1);
    AniEditPlay().ClsPlayTempData();
    // N = 6, L = 3: the factor is exactly 0.5, so 255 gives 128, 5 gives 2
    // and 3 gives 2.
    for (int t = 0; t < 3; ++t)
        AniEditPlay().Play(kSingle, t == 0 ? 255 : 0, 0, 1, 6, PlayZuType::Transparent);
    EXPECT_EQ(State(kSingle).LevelBright, 3);
    EXPECT_EQ(pixelAt(Buffer(), 2, 1), (Rgb{128, 2, 2}));
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{100, 50, 26}));  // 25.5 goes to 26
}

TEST_F(EditPreview, ColourChannelsStepApartAndPaintTheirValues)
{
    // N = 6: L / 6 x 255 gives halves at 1, 3 and 5, which go to the even
    // neighbour (42.5, 127.5, 212.5).
    const std::vector<int> up{42, 85, 128, 170, 212, 255, 212, 170, 128, 85, 42, 0};
    for (size_t t = 0; t < up.size(); ++t) {
        AniEditPlay().Play(kFull, t == 0 ? 255 : 0, 1, 1, 6, PlayZuType::FullColor);
        ASSERT_EQ(State(kFull).ChannelRed, up[t]) << "tick " << t;
        ASSERT_EQ(pixelAt(Buffer(), 3, 2), (Rgb{up[t], 0, 0}));
        ASSERT_EQ(pixelAt(Buffer(), 4, 2), (Rgb{up[t], 0, 0}));
    }
    // N = 4 gives 0, 64, 128, 191, 255.
    const std::vector<int> four{64, 128, 191, 255, 191};
    for (size_t t = 0; t < four.size(); ++t) {
        AniEditPlay().Play(kFull, t == 0 ? 255 : 0, 3, 1, 4, PlayZuType::FullColor);
        ASSERT_EQ(State(kFull).ChannelBlue, four[t]) << "tick " << t;
    }

    // The three channels of one tick: red triggered with no gradient, green
    // not triggered, blue triggered and rising; each call repaints the
    // element with all three stored values.
    AniEditPlay().ClsPlayTempData();
    State(kFull).ChannelBlue = 0;
    AniEditPlay().Play(kFull, 255, 1, 0, 9, PlayZuType::FullColor);
    EXPECT_EQ(pixelAt(Buffer(), 3, 2), (Rgb{255, 0, 0}));
    AniEditPlay().Play(kFull, 0, 2, 1, 4, PlayZuType::FullColor);
    EXPECT_EQ(pixelAt(Buffer(), 3, 2), (Rgb{255, 0, 0}));
    AniEditPlay().Play(kFull, 255, 3, 1, 4, PlayZuType::FullColor);
    EXPECT_EQ(pixelAt(Buffer(), 4, 2), (Rgb{255, 0, 64}));
    EXPECT_EQ(State(kFull).LevelRed, 1);
    EXPECT_EQ(State(kFull).LevelGreen, 0);
    EXPECT_EQ(State(kFull).LevelBlue, 1);
    EXPECT_EQ(State(kFull).LevelBright, 0);

    // No colour channel named: nothing steps, the stored values are painted.
    State(kFull).ChannelGreen = 77;
    AniEditPlay().Play(kFull, 255, 0, 1, 4, PlayZuType::FullColor);
    EXPECT_EQ(pixelAt(Buffer(), 3, 2), (Rgb{255, 77, 64}));
    EXPECT_EQ(State(kFull).LevelRed, 1);
    EXPECT_EQ(State(kFull).LevelBlue, 1);

    // After a reset the channel values stay until their channels step again.
    AniEditPlay().ClsPlayTempData();
    EXPECT_EQ(State(kFull).ChannelRed, 255);
    EXPECT_EQ(State(kFull).ChannelGreen, 77);
    EXPECT_EQ(State(kFull).LevelRed, 0);
    EXPECT_FALSE(State(kFull).OnBlue);
    AniEditPlay().Play(kFull, 0, 1, 1, 4, PlayZuType::FullColor);
    EXPECT_EQ(pixelAt(Buffer(), 3, 2), (Rgb{0, 77, 64}));
}

TEST_F(EditPreview, PlayPassesOverOtherGroupTypesAndUnknownIds)
{
    const std::vector<uint8_t> black = Bytes();
    for (int32_t type : {2, 3, 4, 7, 8, 9, 99, -1}) {
        AniEditPlay().Play(kSingle, 255, 1, 1, 3, type);
        AniEditPlay().Play(kFull, 255, 1, 1, 3, type);
        EXPECT_EQ(State(kSingle), EditPlayState{}) << type;
        EXPECT_EQ(State(kFull), EditPlayState{}) << type;
    }
    // IDs without a state entry, and 0 and below.
    for (int32_t id : {0, -5, 4, 1000000})
        AniEditPlay().Play(id, 255, 0, 1, 3, PlayZuType::SingleColor);
    EXPECT_EQ(Bytes(), black);
    EXPECT_EQ(EditPlayTemp().size(), 5u);

    // A full-colour tick on an element the play data files as single colour
    // paints it black (factor 0), whatever the channel values.
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
    State(kSingle).ChannelGreen = 200;
    AniEditPlay().Play(kSingle, 255, 1, 1, 3, PlayZuType::FullColor);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(State(kSingle).ChannelRed, 85);
}

TEST_F(EditPreview, SetColorPaintsByTheElementsOwnType)
{
    AniEditPlay().SetColor(kSingle, 1.0f, 9, 9, 9);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), kSingleA);  // its captured colours exactly
    EXPECT_EQ(pixelAt(Buffer(), 2, 1), kSingleB);
    AniEditPlay().SetColor(kSingle, 128.0f / 255.0f, 0, 0, 0);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{100, 50, 26}));  // as the compositing's table
    AniEditPlay().SetColor(kSingle, 0.3f, 0, 0, 0);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{60, 30, 15}));
    // The float 0.3 lies a little above 0.3: 255 x 0.3f is 76.500003, so 77.
    EXPECT_EQ(pixelAt(Buffer(), 2, 1), (Rgb{77, 2, 1}));
    AniEditPlay().SetColor(kSingle, 0.0f, 255, 255, 255);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{0, 0, 0}));

    AniEditPlay().SetColor(kFull, 0.7f, 1, 2, 3);  // flat colour, the factor unused
    EXPECT_EQ(pixelAt(Buffer(), 3, 2), (Rgb{1, 2, 3}));
    EXPECT_EQ(pixelAt(Buffer(), 4, 2), (Rgb{1, 2, 3}));
    AniEditPlay().SetColor(kTransparent, 0.5f, 0, 0, 0);
    EXPECT_EQ(pixelAt(Buffer(), 6, 4), (Rgb{128, 64, 0}));

    // Elements of other types, elements without pixels, IDs the index does
    // not cover: nothing.
    const std::vector<uint8_t> before = Bytes();
    AniEditPlay().SetColor(kDark, 1.0f, 255, 255, 255);
    AniEditPlay().SetColor(kNoPixels, 1.0f, 255, 255, 255);
    for (int32_t id : {0, -1, 4, PlayData().IdIndex.UBound() + 1, 1 << 30})
        AniEditPlay().SetColor(id, 1.0f, 255, 255, 255);
    EXPECT_EQ(Bytes(), before);

    // Painted in order: where elements overlap, the last one wins; nothing
    // else of the buffer changes.
    PlayData().Elements(2).Pixels(1).X = 1;
    PlayData().Elements(2).Pixels(1).Y = 1;
    AniEditPlay().SetColor(kFull, 0.0f, 7, 8, 9);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{7, 8, 9}));
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), kSingleA);
    EXPECT_EQ(pixelAt(Buffer(), 4, 2), (Rgb{7, 8, 9}));
    EXPECT_EQ(pixelAt(Buffer(), 6, 4), (Rgb{128, 64, 0}));
}

TEST_F(EditPreview, SetColorLeavesElementsThatDoNotFitTheBuffer)
{
    // The play data captured again at a larger size than the buffer's: an
    // element with one pixel beyond the buffer is left whole.
    PlayData().Width = 20;
    PlayData().Height = 20;
    PlayElement& single = PlayData().Elements(1);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{9, 1}, {2, 7}, {0, 1}, {2, 0}, {-1, 3}}) {
        single.Pixels(2).X = x;
        single.Pixels(2).Y = y;
        AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
        AniEditPlay().SetColor(kSingle, 0.5f, 0, 0, 0);
        EXPECT_EQ(pixelAt(Buffer(), 1, 1), (Rgb{0, 0, 0})) << x << ", " << y;
    }
    // A buffer smaller than every pixel of the flat-colour element.
    PlayData().Width = 2;
    PlayData().Height = 1;
    ASSERT_TRUE(AniEditPlay().MakeHdc());
    const std::vector<uint8_t> black = Bytes();
    AniEditPlay().SetColor(kFull, 0.0f, 255, 255, 255);
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);  // its second pixel lies outside
    EXPECT_EQ(Bytes(), black);
    single.Pixels(2).X = 2;
    single.Pixels(2).Y = 1;
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
    EXPECT_EQ(pixelAt(Buffer(), 2, 1), kSingleB);
}

TEST_F(EditPreview, FrameBufferIsOwnedAndReplaced)
{
    EXPECT_EQ(Buffer().Width(), 8);
    EXPECT_EQ(Buffer().Height(), 6);
    EXPECT_EQ(Buffer().Stride(), 24);
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);

    // The play size changed: a black buffer of the new size in place of the
    // old one.
    PlayData().Width = 5;
    PlayData().Height = 3;
    ASSERT_TRUE(AniEditPlay().MakeHdc());
    EXPECT_EQ(Buffer().Width(), 5);
    EXPECT_EQ(Buffer().Stride(), 16);
    EXPECT_EQ(Bytes(), std::vector<uint8_t>(48, 0));

    // A play size that allows no buffer keeps the one there is.
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
    PlayData().Width = 0;
    EXPECT_FALSE(AniEditPlay().MakeHdc());
    EXPECT_EQ(Buffer().Width(), 5);
    EXPECT_EQ(pixelAt(Buffer(), 1, 1), kSingleA);

    AniEditPlay().ClsBitMap();
    EXPECT_EQ(Buffer().Width(), 5);
    EXPECT_EQ(Bytes(), std::vector<uint8_t>(48, 0));

    // Without a buffer, SetColor and Render do nothing.
    AniEditPlay().DeleteDC();
    EXPECT_FALSE(Buffer().IsCreated());
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
    AniEditPlay().Play(kSingle, 255, 0, 0, 1, PlayZuType::SingleColor);
    PictureBox box;
    box.resize(5, 3);
    box.SetBackColor(QColor(9, 9, 9));
    box.Cls();
    AniEditPlay().Render(box);
    EXPECT_EQ(box.Image().pixel(0, 2), qRgb(9, 9, 9));
    EXPECT_EQ(box.Image().size(), QSize(5, 3));
}

TEST_F(EditPreview, RenderCopiesTheBufferIntoThePicture)
{
    PictureBox box;
    box.resize(8, 6);
    box.SetBackColor(QColor(9, 9, 9));
    box.Cls();
    AniEditPlay().SetColor(kSingle, 1.0f, 0, 0, 0);
    AniEditPlay().SetColor(kFull, 0.0f, 1, 2, 3);
    AniEditPlay().Render(box);
    EXPECT_EQ(box.Image(), Buffer().ToImage());
    EXPECT_EQ(box.Image().pixel(0, 5), qRgb(200, 100, 51));  // row 1 is the bottom line
    EXPECT_EQ(box.Image().pixel(3, 4), qRgb(1, 2, 3));
    EXPECT_EQ(box.Image().pixel(7, 0), qRgb(0, 0, 0));
}

TEST(EditPlayTable, LoadedFromTheDrawingAndReset)
{
    Session::Reset();
    Session::CollectRetired();
    Canvas canvas;
    Shapes shapes = canvas.Page().Shapes();

    // An empty drawing gives an empty table.
    EditPlayTemp()[3] = EditPlayState{};
    AniEditPlay().LoadPlayTempData(shapes);
    EXPECT_TRUE(EditPlayTemp().empty());

    Shape outlined = shapes.AddShape(ShapeTypes::kRectangle, 10, 10, 200, 100);
    outlined.Line().SetColor(0x123456);
    outlined.Fill().SetColor(0xABCDEF);
    Shape filled = shapes.AddShape(ShapeTypes::kEllipse, 300, 10, 500, 200);
    filled.SetLineVisible(false);
    filled.Line().SetColor(0x010203);
    filled.Fill().SetColor(0x00FF80);
    Shape gone = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 50, 50);
    Shape hidden = shapes.AddShape(ShapeTypes::kRectangle, 600, 10, 700, 100);
    hidden.SetHidden(true);
    hidden.Line().SetColor(-5);  // a colour below 0 gives no parts
    const int32_t goneId = gone.ID();
    gone.Delete();

    // Earlier fade state is gone with the reload.
    EditPlayTemp()[outlined.ID()].LevelBright = 4;
    AniEditPlay().LoadPlayTempData(shapes);
    EditPlayTable& table = EditPlayTemp();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_FALSE(table.contains(goneId));

    EditPlayState a;
    a.BaseRed = 0x56;
    a.BaseGreen = 0x34;
    a.BaseBlue = 0x12;
    a.ColorFromLine = true;
    a.SavedLineColor = 0x123456;
    a.SavedFillColor = 0xABCDEF;
    EXPECT_EQ(table.at(outlined.ID()), a);

    EditPlayState b;
    b.BaseRed = 0x80;
    b.BaseGreen = 0xFF;
    b.BaseBlue = 0x00;
    b.ColorFromLine = false;
    b.SavedLineColor = 0x010203;
    b.SavedFillColor = 0x00FF80;
    EXPECT_EQ(table.at(filled.ID()), b);

    const EditPlayState& c = table.at(hidden.ID());
    EXPECT_TRUE(c.SavedHidden);
    EXPECT_TRUE(c.ColorFromLine);
    EXPECT_EQ(c.SavedLineColor, -5);
    EXPECT_EQ(c.BaseRed + c.BaseGreen + c.BaseBlue, 0);
    EXPECT_FALSE(c.LastColor.has_value());

    // The reset clears the fade state and the output window's last colour,
    // and keeps the rest.
    EditPlayState& s = table.at(filled.ID());
    s.ChannelRed = 11;
    s.LevelRed = s.LevelGreen = s.LevelBlue = s.LevelBright = 3;
    s.HoldRed = s.HoldGreen = s.HoldBlue = s.HoldBright = 2;
    s.OnRed = s.OnGreen = s.OnBlue = s.OnBright = true;
    s.LastColor = 1;  // a colour like any other
    AniEditPlay().ClsPlayTempData();
    EditPlayState expected = b;
    expected.ChannelRed = 11;
    EXPECT_EQ(s, expected);

    // The main window unloading empties the table.
    InstallPlayerHooks();
    EmptyEditPlayTempHook();
    EXPECT_TRUE(EditPlayTemp().empty());
    EmptyEditPlayTempHook.Clear();
    ResetPlayElementsHook.Clear();
    Session::Reset();
    Session::CollectRetired();
}

} // namespace
