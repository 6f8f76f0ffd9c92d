/*
 * Works out the output window's zoom and output size from a screen and a page, and holds the
 * output window's texts. FitZoom picks the limiting side of a box and turns it into a clamped,
 * rounded zoom. Setup calls it twice: once for the screen, which sets the top of the zoom bar, and
 * once for the default box, which sets the starting zoom and size. SetOutputZoom is used after
 * Setup, because it checks sizes against the screen and page stored there.
 */
#include "output/OutputSizing.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numeric.h"

void OutputSizing::ClampZoom(int32_t& zoom)
{
    zoom = std::clamp(zoom, kLeastZoom, kMostZoom);
}

// Infinite values clamp to a limit like any other value. NaN would pass through std::clamp, so it
// is caught first and gives the least zoom.
int32_t OutputSizing::RoundZoom(double zoom)
{
    // The limits are whole numbers, so clamping before rounding gives what
    // rounding and then clamping gives, without overflow for a tiny page.
    if (std::isnan(zoom))
        return kLeastZoom;
    return RoundHalfEven(std::clamp(zoom, double(kLeastZoom), double(kMostZoom)));
}

// For example, a 1024-pixel-wide screen gets 800 x 429 and a 799-pixel one gets 640 x 309.
QSize OutputSizing::DefaultBox(int32_t screenWidthPx)
{
    if (screenWidthPx >= kWideScreenPx)
        return {800, 600 - kPictureDesignHeightPx};
    return {640, 480 - kPictureDesignHeightPx};
}

// Example: a 1000 x 500 page in the 800 x 429 box has 429 / 800 = 0.536 >= 0.5, so it fits by
// width at 800 / 1000 * 100 = 80.
int32_t OutputSizing::FitZoom(QSize box, double pageWidth, double pageHeight)
{
    // The negated tests also catch NaN page sizes. A box of height 0 fails the ratio test, fits by
    // height at 0 and comes out as the least zoom.
    if (!(pageWidth > 0) || !(pageHeight > 0) || box.width() <= 0)
        return kLeastZoom;
    if (double(box.height()) / double(box.width()) >= pageHeight / pageWidth)
        return RoundZoom(double(box.width()) / pageWidth * 100.0);
    return RoundZoom(double(box.height()) / pageHeight * 100.0);
}

void OutputSizing::Setup(QSize screenPx, double pageWidth, double pageHeight, int32_t& outZoom)
{
    screen_ = screenPx;
    pageWidth_ = pageWidth;
    pageHeight_ = pageHeight;
    fitZoom_ = FitZoom(screenPx, pageWidth, pageHeight);

    // The box's zoom and the canvas size it gives: the limiting side takes
    // the box's size, the other side zoom / 100 times the page.
    const QSize box = DefaultBox(screenPx.width());
    zoom_ = FitZoom(box, pageWidth, pageHeight);
    const double z = zoom_ / 100.0;
    // This repeats FitZoom's test so the side given the box's full size is the side the zoom was
    // fitted to. An empty rounding result gives a size of 0.
    if (pageWidth > 0 && pageHeight > 0 && double(box.height()) / box.width() >= pageHeight / pageWidth) {
        outputWidth_ = box.width();
        outputHeight_ = TryRoundHalfEven(z * pageHeight).value_or(0);
    } else {
        outputHeight_ = box.height();
        outputWidth_ = TryRoundHalfEven(z * pageWidth).value_or(0);
    }

    // When the remembered zoom's size fits the screen, it replaces the box's zoom and size.
    // Otherwise they stay the box's and only the bar moves.
    if (outZoom != 0) {
        // A zoom remembered for a page that has grown since would lie
        // beyond the bar's top.
        ClampZoom(outZoom);
        outZoom = std::min(outZoom, fitZoom_);
        scrollValue_ = outZoom;
        int32_t zoom = outZoom;
        SetOutputZoom(zoom, outZoom);
    } else {
        scrollValue_ = zoom_;
    }
    // The max keeps the range valid when the screen's fit zoom is the least zoom.
    scrollValue_ = std::clamp(scrollValue_, kLeastZoom, std::max(kLeastZoom, fitZoom_));
}

// Example: for a 1000 x 500 page on a 1920 x 1080 screen, zoom 200 gives a width of 2000 and is
// refused. Zoom 150 gives 1500 x 750 and is taken.
int32_t OutputSizing::SetOutputZoom(int32_t& zoom, int32_t& outZoom, bool* accepted)
{
    if (accepted)
        *accepted = false;
    ClampZoom(zoom);
    const double z = zoom / 100.0;
    const std::optional<int32_t> h = TryRoundHalfEven(z * pageHeight_);
    const std::optional<int32_t> w = TryRoundHalfEven(z * pageWidth_);
    if (!h || !w || *h < 1 || *h > screen_.height() || *w < 1 || *w > screen_.width())
        return zoom_;
    outputHeight_ = *h;
    outputWidth_ = *w;
    zoom_ = zoom;
    outZoom = zoom;
    if (accepted)
        *accepted = true;
    return zoom;
}

QString OutputSizing::SizeText() const
{
    return QStringLiteral("%1x%2").arg(outputWidth_).arg(outputHeight_);
}

namespace OutputText {

// Built once on first call; entry i is the label of speed index i.
const QStringList& SpeedList()
{
    static const QStringList list = {
        QStringLiteral("50帧/秒"), QStringLiteral("25帧/秒"), QStringLiteral("17帧/秒"), QStringLiteral("13帧/秒"),
        QStringLiteral("10帧/秒"), QStringLiteral("8 帧/秒"), QStringLiteral("5 帧/秒"), QStringLiteral("3 帧/秒"),
    };
    return list;
}

QString FrameLabel(int32_t zen, int32_t total)
{
    return QStringLiteral("%1/%2帧").arg(zen).arg(total);
}

QString SpeedLabel(int32_t speed)
{
    return QStringLiteral("实测帧速:%1帧/秒").arg(speed);
}

QString ExportProgress(int32_t zen, int32_t total)
{
    return QStringLiteral("正在输出...(%1帧/%2)").arg(zen).arg(total);
}

}  // namespace OutputText
