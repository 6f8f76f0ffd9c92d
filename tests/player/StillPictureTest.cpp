// The still picture and the group preview picture.
#include <gtest/gtest.h>

#include "FramePixels.h"

#include "core/MainData.h"
#include "player/FlowLamps.h"
#include "player/FrameRules.h"
#include "player/GroupPreview.h"
#include "player/widgets/PictureBox.h"
#include "player/StillPicture.h"
#include "player/zlLoadPlayDataClass.h"

#include <tuple>
#include <vector>

namespace {

// Reads column x (counted from 1) of row 1. Each pixel takes three bytes stored blue, green, red,
// so they come back reversed.
Rgb pixelAt(const FrameBuffer& f, int32_t x)
{
    const uint8_t* p = f.Row(1) + (x - 1) * 3;
    return {p[2], p[1], p[0]};
}

PlayPixel pix(int32_t x, Rgb c)
{
    // The last field is the largest channel over 255, for example 100 / 255 for {100, 40, 0}.
    return PlayPixel{x, 1, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b),
                     float(std::max({c.r, c.g, c.b})) / 255.0f};
}

PlayElement element(int32_t type, int32_t zu, std::vector<PlayPixel> pixels)
{
    PlayElement e;
    e.ZuType = type;
    e.Zu = zu;
    // Slot 0 is left default and the pixels fill slots 1 to n.
    e.Pixels.ReDim(0, static_cast<int32_t>(pixels.size()));
    for (size_t j = 0; j < pixels.size(); ++j)
        e.Pixels(static_cast<int64_t>(j) + 1) = pixels[j];
    return e;
}

PlayDataRecord show(int32_t width, const std::vector<PlayElement>& elements)
{
    PlayDataRecord d;
    d.Width = width;
    d.Height = 1;
    // Elements are stored from slot 1, like the pixels.
    d.Elements.ReDim(0, static_cast<int32_t>(elements.size()));
    for (size_t i = 0; i < elements.size(); ++i)
        d.Elements(static_cast<int64_t>(i) + 1) = elements[i];
    return d;
}

TEST(StillPicture, RuleTable)
{
    using namespace PlayZuType;
    const Rgb bg{250, 30, 120};
    // Column by column: 1 a dim transparent pixel (group 2) over the
    // background; 2 two single-colour elements; 3 two full-colour elements;
    // 4 always on; 5 a matte picture (group 3); 6 a flow strip with its lines
    // shown (group 4), 8 one without (group 6); 7 a bright transparent pixel
    // over the background. Groups 1 unless said.
    PlayDataRecord d = show(8, {
        element(Background, 5, {pix(1, bg), pix(7, bg)}),
        element(Transparent, 2, {pix(1, {100, 40, 0})}),
        element(SingleColor, 1, {pix(2, {200, 10, 10})}),
        element(SingleColor, 1, {pix(2, {10, 200, 10})}),
        element(FullColor, 1, {pix(3, {200, 10, 10})}),
        element(FullColor, 1, {pix(3, {10, 200, 10})}),
        element(AlwaysOn, 1, {pix(4, {50, 50, 50})}),
        element(Matte, 3, {pix(5, {9, 9, 9})}),
        element(FlowStrip, 4, {pix(6, {70, 70, 70})}),
        element(Transparent, 1, {pix(7, {230, 0, 0})}),
        element(FlowStrip, 6, {pix(8, {70, 70, 70})}),
    });
    // Frame colours play no part: give one element a black frame.
    d.Elements(3).Colors.ReDim(0, 1);
    // Flow lines are shown for group 4 only, so group 6's strip in column 8 stays black in every
    // case.
    FlowLineGroups flows;
    flows.Set(4, true);

    const Rgb k{0, 0, 0};
    struct Case {
        int32_t eye;
        bool blend;
        std::vector<Rgb> columns;
    };
    const Case cases[] = {
        {0, false, {{250, 40, 20}, {10, 200, 10}, {200, 200, 10}, k, {9, 9, 9}, {70, 70, 70}, {230, 0, 0}, k}},
        {0, true, {{250, 40, 20}, {200, 200, 10}, {200, 200, 10}, k, {9, 9, 9}, {70, 70, 70}, {230, 0, 0}, k}},
        {1, false, {bg, {10, 200, 10}, {200, 200, 10}, k, {9, 9, 9}, k, {230, 0, 0}, k}},
        {2, false, {{250, 40, 20}, k, k, k, {9, 9, 9}, k, bg, k}},
        {42, true, {bg, k, k, k, {9, 9, 9}, k, bg, k}},  // a group without elements
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye " << c.eye << " blend " << c.blend);
        // The record marks true as -1 and false as 0.
        d.LayerBlend = c.blend ? -1 : 0;
        FrameBuffer work;
        ASSERT_TRUE(StillPicture::Compose(d, flows, c.eye, work));
        for (int32_t x = 1; x <= 8; ++x)
            EXPECT_EQ(pixelAt(work, x), c.columns[size_t(x - 1)]) << "column " << x;
    }

    // A pixel outside the picture changes nothing and the others are drawn.
    PlayDataRecord edge = show(2, {element(SingleColor, 1, {pix(3, {1, 2, 3}), pix(0, {1, 2, 3}), pix(2, {4, 5, 6})})});
    // Of the three pixels, x 3 and x 0 lie outside the two columns and x 2 lies inside.
    edge.Elements(1).Pixels(1).Y = 1;
    FrameBuffer work;
    ASSERT_TRUE(StillPicture::Compose(edge, flows, 0, work));
    EXPECT_EQ(pixelAt(work, 1), k);
    EXPECT_EQ(pixelAt(work, 2), (Rgb{4, 5, 6}));
    // Byte 6 is (3 - 1) * 3, where column 3's blue would fall, past the 6 bytes that two columns
    // take.
    EXPECT_EQ(work.Row(1)[6], 3) << "the padding byte of column 3 (blue) is still inside the row";

    // No picture of the play size: nothing is made.
    for (int32_t width : {0, -3}) {
        PlayDataRecord none = show(width, {});
        FrameBuffer kept;
        // The buffer is given content beforehand so the test can see that a failed Compose leaves
        // it untouched.
        kept.Create(1, 1);
        kept.Bits()[0] = 5;
        EXPECT_FALSE(StillPicture::Compose(none, flows, 0, kept));
        EXPECT_EQ(kept.Bits()[0], 5);
    }
}

TEST(GroupPreview, FramesOfOneGroup)
{
    using namespace PlayZuType;
    const Rgb own{200, 100, 50};
    const Rgb flow{70, 80, 90};
    PlayDataRecord d = show(8, {
        element(SingleColor, 1, {}),
        element(Transparent, 1, {}),
        element(FullColor, 1, {}),
        element(FlowStrip, 1, {}),
        element(AlwaysOn, 1, {}),
        element(Matte, 2, {}),
        element(FullColor, 1, {}),    // without frames
        element(SingleColor, 1, {}),  // without frames
    });
    // Elements 1 and 2 get two frame colours, element 3 one, elements 4 and 8 an empty list, and
    // element 7 none at all.
    for (int i : {1, 2}) {
        d.Elements(i).Colors.ReDim(0, 2);
        d.Elements(i).Colors(1) = PlayFrameColor::FromColor(128);
        d.Elements(i).Colors(2) = PlayFrameColor::FromColor(255);
    }
    d.Elements(3).Colors.ReDim(0, 1);
    // The colour is packed as red | green << 8 | blue << 16, which is {10, 20, 30}.
    d.Elements(3).Colors(1) = PlayFrameColor::FromColor(10 | 20 << 8 | 30 << 16);
    d.Elements(4).Colors.ReDim(0, 0);
    d.Elements(8).Colors.ReDim(0, 0);

    DynArray<std::vector<PlayPixel>> lists;
    lists.ReDim(0, 8);
    for (int32_t i = 1; i <= 8; ++i)
        lists(i) = {pix(i, i == 4 ? flow : own)};
    // Two pixels are added past the width and past the height; no case shows any change from them.
    lists(1).push_back(PlayPixel{9, 1, 1, 1, 1, 0});  // outside the preview
    lists(1).push_back(PlayPixel{1, 2, 1, 1, 1, 0});

    const Rgb k{0, 0, 0};
    const Rgb kept{17, 17, 17};  // what the buffer held
    struct Case {
        int32_t zen;
        std::vector<Rgb> columns;
    };
    const Case cases[] = {
        {0, {own, own, own, flow, kept, k, own, own}},
        {1, {{100, 50, 25}, {100, 50, 25}, {10, 20, 30}, flow, kept, k, k, own}},
        {2, {own, own, k, flow, kept, k, k, own}},
        {3, {k, k, k, flow, kept, k, k, own}},  // past every colour list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zen);
        FrameBuffer preview;
        preview.Create(8, 1);
        // Filling with 17 shows which columns Draw leaves undrawn.
        std::fill(preview.Bits(), preview.Bits() + preview.SizeImage(), 17);
        ASSERT_TRUE(GroupPreview::Draw(d, lists, 1, c.zen, preview));
        for (int32_t x = 1; x <= 8; ++x)
            EXPECT_EQ(pixelAt(preview, x), c.columns[size_t(x - 1)]) << "column " << x;
    }

    // Another group: only the matte pictures of every group are blacked.
    FrameBuffer preview;
    preview.Create(8, 1);
    std::fill(preview.Bits(), preview.Bits() + preview.SizeImage(), 17);
    // Group 7 has no elements, so only the matte column changes.
    ASSERT_TRUE(GroupPreview::Draw(d, lists, 7, 1, preview));
    for (int32_t x = 1; x <= 8; ++x)
        EXPECT_EQ(pixelAt(preview, x), x == 6 ? k : kept) << "column " << x;

    // A negative frame draws nothing, and nor does a preview without a
    // picture or with lists shorter than the elements.
    const FrameBuffer before = preview;
    // A negative frame returns false and leaves the buffer unchanged.
    EXPECT_FALSE(GroupPreview::Draw(d, lists, 1, -1, preview));
    EXPECT_EQ(preview, before);
    FrameBuffer none;
    // A buffer that was never created gives false.
    EXPECT_FALSE(GroupPreview::Draw(d, lists, 1, 0, none));
    DynArray<std::vector<PlayPixel>> shorter;
    shorter.ReDim(0, 1);
    shorter(1) = {pix(1, own)};
    // A single list covering element 1 still gives true and draws that column.
    EXPECT_TRUE(GroupPreview::Draw(d, shorter, 1, 0, preview));
    EXPECT_EQ(pixelAt(preview, 1), own);
}

} // namespace

namespace {

TEST(StillPicture, ShowBmpDrawsIntoTheBoxWithTheFlowLampsOfFrameOne)
{
    using namespace PlayZuType;
    // Global session state is reset so earlier tests cannot affect this one.
    Session::Reset();
    Session::CollectRetired();
    PlayData() = show(3, {element(SingleColor, 3, {pix(1, {1, 2, 3})}), element(FlowStrip, 3, {pix(2, {4, 5, 6})})});
    MainDataRecord& m = MainData();
    m.Groups.ReDim(1, 120);
    // Groups 3, 5 and 6 are flow strips. 6 is disabled, and 3 and 5 are enabled with -1.
    for (int32_t g : {3, 5, 6}) {
        m.Groups(g).ZuType = FlowStrip;
        m.Groups(g).Enabled = g == 6 ? 0 : -1;
    }
    std::vector<std::tuple<int32_t, int32_t, int32_t>> drawn;
    // The hook logs each call and paints column 3 with the group number in red, so the last group
    // drawn is visible.
    FlowLamps::DrawFlowFrameHook.Set([&drawn](QImage& target, int32_t zu, int32_t zen, int32_t zoom) {
        drawn.emplace_back(zu, zen, zoom);
        target.setPixel(2, 0, qRgb(zu, 0, 0));
    });
    zlLoadPlayDataClass::StillPictureZoomHook.Set([] { return 75; });

    zlLoadPlayDataClass builder;
    PictureBox box;
    builder.ShowBmp(box, 0);
    // With eye 0, each enabled flow group is drawn at frame 1 with the hooked zoom of 75, in group
    // order, and the disabled group 6 is skipped.
    EXPECT_EQ(drawn, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{3, 1, 75}, {5, 1, 75}}));
    EXPECT_EQ(box.Image().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(box.Image().pixel(1, 0), qRgb(0, 0, 0)) << "the strip's lines are not shown";
    // Group 5 drew last, so its red 5 is the one that remains.
    EXPECT_EQ(box.Image().pixel(2, 0), qRgb(5, 0, 0));

    drawn.clear();
    builder.ShowBmp(box, 5);
    EXPECT_EQ(drawn, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{5, 1, 75}}));
    // With eye 5 the group-3 element at column 1 is not drawn.
    EXPECT_EQ(box.Image().pixel(0, 0), qRgb(0, 0, 0));

    // No picture of the play size: the box keeps what it shows.
    PlayData().Width = 0;
    drawn.clear();
    builder.ShowBmp(box, 0);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(box.Image().pixel(2, 0), qRgb(5, 0, 0));
    // The hooks are cleared so later tests get the defaults.
    FlowLamps::DrawFlowFrameHook.Clear();
    zlLoadPlayDataClass::StillPictureZoomHook.Clear();
}

TEST(GroupPreview, PrePlayShowsThePreviewPictureAndKeepsItForANegativeFrame)
{
    Session::Reset();
    Session::CollectRetired();
    zlLoadPlayDataClass builder;
    PictureBox box;
    builder.ClsPreBitMap();  // no preview picture yet: nothing happens
    const int32_t zu = 1;
    int32_t zen = 0;
    builder.PrePlay(box, zu, zen);
    EXPECT_TRUE(box.Image().isNull()) << "no preview picture: nothing shown";

    // 2 × 1 pixels at three bytes each gives the 6 bytes filled below.
    ASSERT_TRUE(builder.PreviewPixels().Create(2, 1));
    std::fill(builder.PreviewPixels().Bits(), builder.PreviewPixels().Bits() + 6, 40);
    builder.PrePlay(box, zu, zen);
    EXPECT_EQ(box.Image().size(), QSize(2, 1));
    EXPECT_EQ(box.Image().pixel(1, 0), qRgb(40, 40, 40));

    // The size is kept but the bytes are zeroed.
    builder.ClsPreBitMap();
    EXPECT_EQ(builder.PreviewPixels().Width(), 2);
    EXPECT_EQ(builder.PreviewPixels().Bits()[0], 0);
    zen = -1;
    builder.PrePlay(box, zu, zen);
    EXPECT_EQ(box.Image().pixel(1, 0), qRgb(40, 40, 40)) << "a negative frame leaves the box as it was";
    zen = 0;
    builder.PrePlay(box, zu, zen);
    // With frame 0 the zeroed picture is shown again, now black.
    EXPECT_EQ(box.Image().pixel(1, 0), qRgb(0, 0, 0));
}

} // namespace
