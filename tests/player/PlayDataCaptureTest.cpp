// The pixel capture of the play-data builder: every element painted alone,
// its lit pixels inside its capture box, the background union and the matte
// colours, the preview, the flags and events around a capture, and the
// high-quality paint.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <algorithm>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniDataInit.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/zlLoadPlayDataClass.h"

// Pixels in failure messages (found by argument-dependent look-up).
static void PrintTo(const PlayPixel& p, std::ostream* os)
{
    *os << "(" << p.X << "," << p.Y << " " << int(p.R) << "/" << int(p.G) << "/" << int(p.B) << " L" << p.Level << ")";
}

namespace {

// Packs red into the low byte, green into the middle byte and blue into the high byte. For
// example, PackedRgb(0, 0, 200) gives 200 * 65536 = 13107200.
constexpr int32_t PackedRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Copies the element's 1-based pixel array into a vector so that whole lists can be compared in
// one expectation. An element whose upper bound is 0 gives an empty vector.
std::vector<PlayPixel> PixelsOf(const PlayElement& e)
{
    std::vector<PlayPixel> v;
    for (int32_t k = 1; k <= e.Pixels.UBound(); ++k)
        v.push_back(e.Pixels(k));
    return v;
}

// Finds an element by shape ID: IdIndex maps the ID to its 1-based position in Elements.
const PlayElement& ElementOf(int32_t id)
{
    const PlayDataRecord& d = PlayData();
    return d.Elements(d.IdIndex(id));
}

// Each test starts from a reset session, freshly initialised main data and an empty grouping, so
// no groups, lamps or play data carry over between tests.
class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        IntiMainData();
        MainData().MaxHaoCount = 500;
        // The frame total set here is later expected to be copied into the play-data header.
        MainData().TotalZhen = 77;
        Grouping().Init();
        PlayData().OutputQuality = 0;
        // A black back colour matters because the reference scan counts a pure black pixel as
        // unlit. The background therefore never adds pixels of its own.
        canvas.SetBackColor(0);
        canvas.SetCoordMode(8);  // pixels at 100 %: shapes below are placed in play pixels
    }

    // A filled rectangle without outline in group zu (of type `type`), number hao.
    int32_t Rect(double x1, double y1, double x2, double y2, int32_t color, int32_t zu, int32_t type, int32_t hao = 1)
    {
        // The rectangle is filled and has no outline, so its lit pixels come from the fill colour
        // alone.
        const Shape s = canvas.Page().Shapes().AddShape(ShapeTypes::kRectangle, x1, y1, x2, y2);
        s.SetFilled(true);
        s.Fill().SetColor(color);
        s.SetLineVisible(false);
        File(s.ID(), zu, type, hao);
        return s.ID();
    }
    // A line's lit width follows the given width. That same width sets the capture-box margins
    // checked in the box test.
    int32_t Line(double x1, double y1, double x2, double y2, double width, int32_t color, int32_t zu, int32_t type)
    {
        const Shape s = canvas.Page().Shapes().AddLine(x1, y1, x2, y2);
        s.Line().SetWidth(width);
        s.Line().SetColor(color);
        File(s.ID(), zu, type, 1);
        return s.ID();
    }
    // Group 0 leaves the shape outside every group, as with the loose element. SetZuType runs on
    // every call, so the last type given for a group is the one that stands.
    void File(int32_t id, int32_t zu, int32_t type, int32_t hao)
    {
        if (zu == 0)
            return;
        EXPECT_TRUE(Grouping().Add(id, zu, hao));
        Grouping().SetZuType(zu, type);
    }

    // What the element gives when the whole page is painted with only it
    // shown, scanned in its capture box column by column from the bottom.
    std::vector<PlayPixel> WholePageReference(int32_t id, QSize size)
    {
        // Hides every shape but the one asked for and paints the page. It then restores each
        // shape's own hidden flag in the same 1-based order, so the drawing ends as it began.
        Shapes shapes = canvas.Page().Shapes();
        std::vector<bool> hidden;
        for (int i = 1; i <= shapes.Count(); ++i) {
            hidden.push_back(shapes.Item(i).Hidden());
            shapes.Item(i).SetHidden(shapes.Item(i).ID() != id);
        }
        QImage page(size, QImage::Format_RGB32);
        canvas.PaintToDC(page);
        for (int i = 1; i <= shapes.Count(); ++i)
            shapes.Item(i).SetHidden(hidden[static_cast<size_t>(i - 1)]);
        // CaptureBox can switch the canvas to pixel mode, as a right-to-left line does in the box
        // test. The mode is therefore saved and restored around the call.
        const int32_t mode = canvas.CoordMode();
        const QRect box = zlLoadPlayDataClass::CaptureBox(canvas, id, size, static_cast<float>(canvas.Zoom() / 100.0));
        canvas.SetCoordMode(mode);
        std::vector<PlayPixel> out;
        for (int x = box.left(); x <= box.right(); ++x) {
            // Rows are counted from the bottom, while the box counts from the top. In the 48-row
            // picture a box with top 11 and bottom 20 gives rows 48 - 20 + 1 = 29 through 48 - 11
            // + 1 = 38. Row 29 is read from image row 48 - 29 = 19.
            for (int y = size.height() - box.bottom() + 1; y <= size.height() - box.top() + 1; ++y) {
                const QRgb v = page.pixel(x - 1, size.height() - y);
                if ((v & 0xFFFFFF) == 0)
                    continue;
                PlayPixel p;
                p.X = x;
                p.Y = y;
                p.R = uint8_t(qRed(v));
                p.G = uint8_t(qGreen(v));
                p.B = uint8_t(qBlue(v));
                // The level is the brightest channel over 255. A fill of blue 200 gives 200 / 255,
                // the value the first test checks.
                p.Level = float(std::max({qRed(v), qGreen(v), qBlue(v)})) / 255.0f;
                out.push_back(p);
            }
        }
        return out;
    }

    Canvas canvas;
    zlLoadPlayDataClass builder;
    // Message boxes are recorded in prompts->calls instead of being shown, which lets the tests
    // check each text, icon and title.
    ScriptedPromptsGuard prompts;
};

// Six shapes in stacking order, one in each of five groups and one outside every group, are
// captured into a 64 x 48 picture. Each element's pixels are then compared with a scan of a
// whole-page paint.
TEST_F(Capture, EveryElementGivesItsWholePagePixelsInsideItsBoxInScanOrder)
{
    const QSize size(64, 48);
    const int32_t rect = Rect(10, 10, 20, 20, PackedRgb(0, 0, 200), 1, PlayZuType::SingleColor);
    const int32_t line = Line(30, 5, 60, 12, 2, PackedRgb(255, 128, 0), 2, PlayZuType::FullColor);
    const int32_t mirrored = Rect(50, 30, 40, 40, PackedRgb(10, 220, 30), 3, PlayZuType::SingleColor);
    // Both x values are set again after the add, so this shape's first x lies to the right of its
    // second.
    canvas.Page().Shapes().ItemByID(mirrored).SetX1(50);
    canvas.Page().Shapes().ItemByID(mirrored).SetX2(40);
    const int32_t turned = Rect(4, 30, 24, 36, PackedRgb(90, 90, 90), 4, PlayZuType::SingleColor);
    canvas.Page().Shapes().ItemByID(turned).SetRotation(30);
    const int32_t dark = Rect(30, 30, 34, 34, PackedRgb(255, 255, 255), 5, PlayZuType::AlwaysDark);
    const int32_t loose = Rect(36, 20, 40, 24, PackedRgb(1, 2, 3), 0, 0);  // outside the groups

    builder.IsZoomChange = true;
    builder.LoadBmpData(canvas, size);

    const PlayDataRecord& d = PlayData();
    EXPECT_EQ(d.Magic, QByteArray("ZLQUADPLAYDATA 3.00"));
    EXPECT_EQ(d.Width, 64);
    EXPECT_EQ(d.Height, 48);
    EXPECT_EQ(d.Zoom, 100);
    EXPECT_EQ(d.TotalZhen, 77);
    // The loose shape counts too: every shape on the page becomes an element, whether or not it
    // belongs to a group.
    ASSERT_EQ(d.ElementCount, 6);
    ASSERT_EQ(d.Elements.UBound(), 6);
    // The index is sized to cover both the element count and the highest shape ID, so any ID can
    // be looked up directly.
    EXPECT_EQ(d.IdIndex.UBound(), std::max(6, loose));
    // A capture that completes clears the zoom-change flag.
    EXPECT_FALSE(builder.IsZoomChange);
    EXPECT_EQ(FramePixels().Width(), 64);
    EXPECT_EQ(FramePixels().Height(), 48);

    // Stacking order, IDs, groups and the index.
    const std::vector<int32_t> order = {rect, line, mirrored, turned, dark, loose};
    for (int32_t i = 1; i <= 6; ++i) {
        const PlayElement& e = d.Elements(i);
        EXPECT_EQ(e.ID, order[size_t(i - 1)]);
        EXPECT_EQ(d.IdIndex(e.ID), i);
        EXPECT_EQ(e.Zu, Grouping().GetZuForID(e.ID));
        EXPECT_EQ(e.Hao, Grouping().GetHaoForID(e.ID));
    }
    EXPECT_EQ(ElementOf(loose).ZuType, -1);  // the model's answer until the expansion
    // ID 0 maps to no element.
    EXPECT_EQ(d.IdIndex(0), 0);

    // The rectangle: 10 x 10 pixels, columns 11..20 from the left, rows 29..38
    // from the bottom, column by column from the bottom up.
    const std::vector<PlayPixel> r = PixelsOf(ElementOf(rect));
    // A 10 x 10 box gives 100 pixels, scanned column by column from the bottom. Element 1 is one
    // row above element 0 in the same column, and element 10 starts column 12.
    ASSERT_EQ(r.size(), 100u);
    EXPECT_EQ(r.front().X, 11);
    EXPECT_EQ(r.front().Y, 29);
    EXPECT_EQ(r[1].X, 11);
    EXPECT_EQ(r[1].Y, 30);
    EXPECT_EQ(r[10].X, 12);
    EXPECT_EQ(r.back().X, 20);
    EXPECT_EQ(r.back().Y, 38);
    EXPECT_EQ(r.front().B, 200);
    EXPECT_EQ(r.front().Level, 200.0f / 255.0f);

    // Every element but the always-dark one gives exactly the pixels the
    // whole page gives with only it shown.
    for (int32_t id : {rect, line, mirrored, turned, loose}) {
        SCOPED_TRACE(id);
        const std::vector<PlayPixel> want = WholePageReference(id, size);
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(PixelsOf(ElementOf(id)), want);
    }
    EXPECT_EQ(ElementOf(dark).Pixels.UBound(), 0);
    EXPECT_TRUE(builder.PreviewLists()(d.IdIndex(dark)).empty());

    // The turned element is scanned over the whole picture: it has pixels
    // beyond the box its corners give.
    const std::vector<PlayPixel> t = PixelsOf(ElementOf(turned));
    // Looks for a pixel above row 21 or below row 11 from the bottom. That band is wider than the
    // unturned rectangle's own rows, so any hit proves the scan went past them.
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const PlayPixel& p) { return p.Y > 48 - 28 + 1 || p.Y < 48 - 38 + 1; }))
        << "no pixel outside the unturned box";
}

// Each case adds one line in pixel mode, switches to mode 0 and asks for the box. Left to right
// with width 2, x 30..60 becomes 20..70 (5 widths) and y 20..24 becomes 16..28 (2 widths). Right
// to left, both margins are 2 widths.
TEST_F(Capture, BoxesFollowTheMarginsMirroringAndTurning)
{
    const QSize size(200, 100);
    struct Case {
        const char* what;
        double x1, y1, x2, y2, width, turn;
        float zoomFactor;
        QRect box;  // 1-based left, top, right, bottom
        bool setsPixelMode;
    };
    // In the zoom case, 30.25 * 0.5 - 5 = 10.125 gives left 10, 60 * 0.5 + 5 gives right 35, and y
    // 10 - 2 and 12 + 2 give 8 and 14.
    const std::vector<Case> cases = {
        {"left to right, width 2: 5M to the sides", 30, 20, 60, 24, 2, 0, 1.0f, QRect(QPoint(20, 16), QPoint(70, 28)), false},
        {"right to left: 2M to the sides", 60, 20, 30, 24, 2, 0, 1.0f, QRect(QPoint(26, 16), QPoint(64, 28)), true},
        {"width 0 counts as 1", 30, 20, 60, 24, 0, 0, 1.0f, QRect(QPoint(25, 18), QPoint(65, 26)), false},
        {"scaled by the zoom factor", 30.25, 20, 60, 24, 2, 0, 0.5f, QRect(QPoint(10, 8), QPoint(35, 14)), false},
        {"clamped to the picture", -40, -10, 400, 300, 1, 0, 1.0f, QRect(QPoint(1, 1), QPoint(200, 100)), false},
        {"0.4 degrees is not turned", 30, 20, 60, 24, 2, 0.4, 1.0f, QRect(QPoint(20, 16), QPoint(70, 28)), false},
        {"30 degrees: the whole picture", 30, 20, 60, 24, 2, 30, 1.0f, QRect(QPoint(1, 1), QPoint(200, 100)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.SetCoordMode(8);
        const Shape s = canvas.Page().Shapes().AddLine(c.x1, c.y1, c.x2, c.y2);
        s.Line().SetWidth(c.width);
        s.SetRotation(c.turn);
        canvas.SetCoordMode(0);
        EXPECT_EQ(zlLoadPlayDataClass::CaptureBox(canvas, s.ID(), size, c.zoomFactor), c.box);
        // Only the right-to-left case leaves the canvas in pixel mode afterwards.
        EXPECT_EQ(canvas.CoordMode(), c.setsPixelMode ? 8 : 0);
    }
    // An ID with no shape gives an empty box.
    EXPECT_TRUE(zlLoadPlayDataClass::CaptureBox(canvas, 9999, size, 1.0f).isEmpty());
}

// Two overlapping backgrounds are combined into a union picture, and matte elements take their
// colours from that union.
TEST_F(Capture, BackgroundsUniteByteByByteAndMattesTakeTheirColours)
{
    const QSize size(40, 20);
    // Stacking order: a matte before any background, two overlapping
    // backgrounds, a matte over both.
    const int32_t early = Rect(0, 0, 4, 4, PackedRgb(0, 0, 120), 9, PlayZuType::Matte);
    const int32_t bg1 = Rect(10, 0, 20, 10, PackedRgb(200, 50, 60), 7, PlayZuType::Background);
    const int32_t bg2 = Rect(15, 0, 25, 10, PackedRgb(0, 100, 0), 8, PlayZuType::Background, 1);
    const int32_t late = Rect(12, 2, 24, 4, PackedRgb(0, 160, 0), 10, PlayZuType::Matte);
    // Matte pictures are shown half transparent in the drawing.
    for (int32_t id : {early, late}) {
        const Shape s = canvas.Page().Shapes().ItemByID(id);
        s.SetLensOn(true);
        s.Lens().SetLensType(ShapeTypes::kLensTransparency);
        s.Lens().SetLensAmount(50);
    }

    builder.LoadBmpData(canvas, size);

    // The matte before any background: black, with its own full level (lens off).
    const std::vector<PlayPixel> e = PixelsOf(ElementOf(early));
    // 4 x 4 pixels. The union is black where this matte lies, so its pixels are black, while the
    // level still comes from its blue fill of 120.
    ASSERT_EQ(e.size(), 16u);
    for (const PlayPixel& p : e) {
        EXPECT_EQ(p.R + p.G + p.B, 0);
        EXPECT_EQ(p.Level, 120.0f / 255.0f);
    }
    // The union: red 200 kept where the second background has red 0, green
    // taken from it, blue 60 kept.
    const FrameBuffer& u = builder.BackgroundUnion();
    // Reads the union at a 0-based column and a row counted from the bottom. The buffer stores
    // blue, green, red, so the bytes are reversed into R, G, B.
    const auto unionAt = [&](int x, int y) {
        const uint8_t* b = u.Row(20 - y) + x * 3;
        return std::vector<int>{b[2], b[1], b[0]};
    };
    // The expected bytes match a per-channel maximum where the backgrounds overlap. Red is
    // max(200, 0) = 200, green is max(50, 100) = 100 and blue is max(60, 0) = 60.
    EXPECT_EQ(unionAt(12, 5), (std::vector<int>{200, 50, 60}));
    EXPECT_EQ(unionAt(17, 5), (std::vector<int>{200, 100, 60}));
    EXPECT_EQ(unionAt(22, 5), (std::vector<int>{0, 100, 0}));
    EXPECT_EQ(unionAt(30, 5), (std::vector<int>{0, 0, 0}));

    // The late matte: 12 x 2 pixels, each with the union's colour there and
    // its own full level.
    const std::vector<PlayPixel> l = PixelsOf(ElementOf(late));
    ASSERT_EQ(l.size(), 24u);
    for (const PlayPixel& p : l) {
        SCOPED_TRACE(::testing::PrintToString(p));
        // Turns the pixel's 1-based column and bottom-up row back into unionAt's coordinates.
        const std::vector<int> want = unionAt(p.X - 1, 20 - p.Y);
        EXPECT_EQ((std::vector<int>{p.R, p.G, p.B}), want);
        EXPECT_EQ(p.Level, 160.0f / 255.0f);
    }
    // Backgrounds keep their own colours.
    EXPECT_EQ(PixelsOf(ElementOf(bg2)).front().G, 100);
    EXPECT_EQ(PixelsOf(ElementOf(bg1)).front().R, 200);
    // Lenses back on.
    EXPECT_TRUE(canvas.Page().Shapes().ItemByID(early).LensOn());
    EXPECT_TRUE(canvas.Page().Shapes().ItemByID(late).LensOn());
}

// The longer side becomes 120 and the shorter side scales with it. 240 x 133 gives 66.5, which
// rounds to 66; 240 x 135 gives 67.5, which rounds to 68. 1000 x 4 gives 0.48, which rounds to 0.
// A 50 x 30 picture is enlarged to 120 x 72.
TEST(CapturePreview, SizeIs120OnTheLongerSideRoundedHalfToEven)
{
    struct Case {
        int w, h, pw, ph;
    };
    for (const Case& c : std::vector<Case>{{400, 300, 120, 90},
                                           {300, 400, 90, 120},
                                           {333, 100, 120, 36},
                                           {240, 133, 120, 66},
                                           {240, 135, 120, 68},
                                           {120, 120, 120, 120},
                                           {1000, 4, 120, 0},
                                           {50, 30, 120, 72}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(zlLoadPlayDataClass::PreviewSize(c.w, c.h), QSize(c.pw, c.ph));
    }
}

// A 120 x 90 picture already has the preview size. Each preview list therefore repeats the
// element's pixels with level 0, and a matte's list holds positions with zero colour.
TEST_F(Capture, PreviewListsCopyAtOneToOneAverageAreasAndSkipFlatPictures)
{
    const int32_t a = Rect(10, 10, 20, 16, PackedRgb(201, 0, 77), 1, PlayZuType::FullColor);
    const int32_t m = Rect(30, 20, 34, 24, PackedRgb(50, 50, 50), 2, PlayZuType::Matte);

    // 1 : 1: the preview lists are the pixels themselves.
    builder.LoadBmpData(canvas, QSize(120, 90));
    EXPECT_EQ(builder.PreWidth, 120);
    EXPECT_EQ(builder.PreHeight, 90);
    std::vector<PlayPixel> copy = PixelsOf(ElementOf(a));
    EXPECT_EQ(builder.PreviewLists()(1).size(), copy.size());
    for (PlayPixel& p : copy)
        p.Level = 0;
    EXPECT_EQ(builder.PreviewLists()(1), copy);
    ASSERT_EQ(builder.PreviewLists()(PlayData().IdIndex(m)).size(), 16u);
    for (const PlayPixel& p : builder.PreviewLists()(PlayData().IdIndex(m)))
        EXPECT_EQ(p.R + p.G + p.B, 0);  // positions only

    // 2 : 1: blocks inside the rectangle keep its colour; a block half
    // covered averages to half, rounded to even (100.5 -> 100, 38.5 -> 38).
    canvas.Page().Shapes().ItemByID(a).SetX1(11);
    builder.LoadBmpData(canvas, QSize(240, 180));
    EXPECT_EQ(builder.PreWidth, 120);
    EXPECT_EQ(builder.PreHeight, 90);
    const std::vector<PlayPixel>& half = builder.PreviewLists()(1);
    ASSERT_EQ(half.size(), 5u * 3u);
    EXPECT_EQ(half.front().X, 6);  // columns 11..20 (0-based) -> preview 5..9
    EXPECT_EQ(half.front().Y, 90 - 7);
    EXPECT_EQ(half.front().R, 100);
    EXPECT_EQ(half.front().B, 38);
    EXPECT_EQ(half.back().X, 10);
    EXPECT_EQ(half.back().R, 201);
    EXPECT_EQ(half.back().B, 77);

    // A flat picture whose preview height rounds to 0: no preview lists.
    builder.LoadBmpData(canvas, QSize(1000, 40));
    EXPECT_EQ(builder.PreHeight, 5);
    const int32_t flat = Rect(0, 0, 30, 3, PackedRgb(5, 5, 5), 3, PlayZuType::SingleColor);
    builder.LoadBmpData(canvas, QSize(1000, 4));
    EXPECT_EQ(builder.PreHeight, 0);
    EXPECT_EQ(ElementOf(flat).Pixels.UBound(), 90);  // the capture itself goes on
    for (int32_t i = 0; i <= 3; ++i)
        EXPECT_TRUE(builder.PreviewLists()(i).empty());
}

// The capture runs with a hidden shape that has a lens, a shown shape that has a lens and redraw
// switched on. The hooks and signals record what happens during the run.
TEST_F(Capture, FlagsEventsAndProgressAroundACapture)
{
    const int32_t shown = Rect(2, 2, 6, 6, PackedRgb(9, 9, 9), 1, PlayZuType::SingleColor);
    const int32_t hidden = Rect(10, 2, 14, 6, PackedRgb(9, 9, 9), 2, PlayZuType::Transparent);
    const int32_t lens = Rect(20, 2, 24, 6, PackedRgb(9, 9, 9), 3, PlayZuType::SingleColor);
    Shapes shapes = canvas.Page().Shapes();
    shapes.ItemByID(hidden).SetHidden(true);
    shapes.ItemByID(hidden).SetLensOn(true);
    shapes.ItemByID(lens).SetLensOn(true);
    canvas.SetRedraw(true);

    std::vector<QString> progress;
    int unloads = 0;
    // Progress reports a maximum of 3, one step per element, from step 1 to step 3. The hook also
    // checks that the lens is off while the capture runs.
    zlLoadPlayDataClass::ProgressHook.Set([&](int32_t max, const QString& text, int32_t value) {
        progress.push_back(QString("%1 %2 %3").arg(max).arg(text).arg(value));
        // The picture lens is off while the capture runs.
        EXPECT_FALSE(canvas.Page().Shapes().ItemByID(hidden).LensOn());
    });
    zlLoadPlayDataClass::ProgressUnloadHook.Set([&] { ++unloads; });
    std::vector<std::string> events;
    int nested = 0;
    // The first StartLoad tries to start a second capture. Exactly one start and one stop are
    // expected, so the nested call must return without running.
    QObject::connect(&builder, &zlLoadPlayDataClass::StartLoad, [&] {
        events.push_back("start");
        if (nested++ == 0)
            builder.LoadBmpData(canvas, QSize(30, 10));  // refused while one runs
    });
    QObject::connect(&builder, &zlLoadPlayDataClass::StopLoad, [&] { events.push_back("stop"); });

    builder.IsZoomChange = true;
    builder.LoadBmpData(canvas, QSize(30, 10));
    zlLoadPlayDataClass::ProgressHook.Clear();
    zlLoadPlayDataClass::ProgressUnloadHook.Clear();

    EXPECT_EQ(events, (std::vector<std::string>{"start", "stop"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), QStringLiteral("3 正在准备数据,请稍候... 1"));
    EXPECT_EQ(progress.back(), QStringLiteral("3 正在准备数据,请稍候... 3"));
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(builder.IsZoomChange);
    // The hidden element is captured, and everything is as it was.
    EXPECT_EQ(ElementOf(hidden).Pixels.UBound(), 16);
    EXPECT_EQ(ElementOf(shown).Pixels.UBound(), 16);
    EXPECT_TRUE(shapes.ItemByID(hidden).Hidden());
    EXPECT_TRUE(shapes.ItemByID(hidden).LensOn());
    EXPECT_TRUE(shapes.ItemByID(lens).LensOn());
    EXPECT_FALSE(shapes.ItemByID(shown).Hidden());
    EXPECT_FALSE(shapes.ItemByID(shown).LensOn());
    EXPECT_TRUE(canvas.Redraw());
    EXPECT_TRUE(prompts->calls.empty());
}

// A 0 x 0 picture cannot be made into an image. The capture shows one warning and emits StopLoad
// once. It leaves the play data with a single element of ID 0 and an index bound of 1, restores
// the lens and keeps the zoom-change flag set.
TEST_F(Capture, ACaptureImageThatCannotBeMadeEndsTheCaptureWithItsMessage)
{
    const int32_t a = Rect(2, 2, 6, 6, PackedRgb(9, 9, 9), 1, PlayZuType::Matte);
    canvas.Page().Shapes().ItemByID(a).SetLensOn(true);
    QSignalSpy stops(&builder, &zlLoadPlayDataClass::StopLoad);
    builder.IsZoomChange = true;
    builder.LoadBmpData(canvas, QSize(0, 0));
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("创建图像失败！"));
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(stops.count(), 1);
    EXPECT_EQ(PlayData().ElementCount, 1);
    EXPECT_EQ(PlayData().Elements(1).ID, 0);
    EXPECT_EQ(PlayData().IdIndex.UBound(), 1);
    EXPECT_TRUE(canvas.Page().Shapes().ItemByID(a).LensOn());
    EXPECT_TRUE(builder.IsZoomChange);
}

// With output quality 1, all 45 pixels of the odd 9 x 5 picture are painted at full level, while
// the diagonal line has some pixels between 0 and 1.
TEST_F(Capture, HighQualityPaintsEveryColumnAndRowAndFallsBackWhereItMust)
{
    // A rectangle over the whole of an odd-sized picture.
    const int32_t all = Rect(0, 0, 9, 5, PackedRgb(255, 255, 255), 1, PlayZuType::SingleColor);
    // A diagonal line gets soft edges.
    const int32_t diagonal = Line(0, 0, 9, 5, 1, PackedRgb(255, 0, 0), 2, PlayZuType::SingleColor);
    PlayData().OutputQuality = 1;
    builder.LoadBmpData(canvas, QSize(9, 5));
    const std::vector<PlayPixel> p = PixelsOf(ElementOf(all));
    ASSERT_EQ(p.size(), 45u);
    EXPECT_EQ(p.back().X, 9);
    EXPECT_EQ(p.back().Y, 5);
    EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](const PlayPixel& q) { return q.Level == 1.0f; }));
    const std::vector<PlayPixel> d = PixelsOf(ElementOf(diagonal));
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const PlayPixel& q) { return q.Level > 0 && q.Level < 1; }));
    EXPECT_TRUE(prompts->calls.empty());
    int32_t level = 0;
    QImage out;
    // Calling the high-quality paint directly succeeds, reports level 2 and leaves the canvas in
    // pixel mode.
    EXPECT_TRUE(builder.HieghLoadBmp(canvas, all, QSize(9, 5), QRect(0, 0, 9, 5), out, level));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(canvas.CoordMode(), 8);

    // At 500 % and more: one paint at the zoom, the standard capture's pixels.
    canvas.SetZoom(500);
    builder.LoadBmpData(canvas, QSize(60, 30));
    const std::vector<PlayPixel> high = PixelsOf(ElementOf(diagonal));
    PlayData().OutputQuality = 0;
    builder.LoadBmpData(canvas, QSize(60, 30));
    EXPECT_FALSE(high.empty());
    EXPECT_EQ(high, PixelsOf(ElementOf(diagonal)));
}

// On a 9000 x 4 picture both long lines fail in the high-quality paint. Each keeps zero pixels,
// yet only one message is shown, the small rectangle is captured and the zoom-change flag is still
// cleared.
TEST_F(Capture, AFailedHighQualityPaintLeavesTheElementDarkAndIsReportedOnce)
{
    // Elements wider than the enlarged picture may be: their paint fails.
    const int32_t first = Line(0, 1, 8999, 1, 1, PackedRgb(255, 0, 0), 1, PlayZuType::SingleColor);
    const int32_t small = Rect(0, 2, 4, 4, PackedRgb(0, 255, 0), 2, PlayZuType::SingleColor);
    const int32_t second = Line(0, 3, 8999, 3, 1, PackedRgb(0, 0, 255), 3, PlayZuType::SingleColor);
    PlayData().OutputQuality = 1;
    builder.LoadBmpData(canvas, QSize(9000, 4));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("创建图像失败！")});
    EXPECT_EQ(ElementOf(first).Pixels.UBound(), 0);
    EXPECT_EQ(ElementOf(second).Pixels.UBound(), 0);
    EXPECT_GT(ElementOf(small).Pixels.UBound(), 0);
    EXPECT_FALSE(builder.IsZoomChange);
}

}  // namespace
