#pragma once
// The output window's size arithmetic, without the window: the zoom at which
// the page fills the screen (FitZoom, the top of the zoom bar), the zoom of
// the default output box, and the output size of a zoom, refused when it
// would be smaller than a pixel or larger than the screen.
//
// Page sizes are in pixels at 100 % (the output canvas's CoordMode 8), so an
// output is zoom / 100 times the page. Every whole number made from a
// fraction rounds half to even; zooms stay within 10..1000 percent.
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class OutputSizing {
public:
    static constexpr int32_t kLeastZoom = 10;
    static constexpr int32_t kMostZoom = 1000;
    // A screen at least 800 pixels wide (12000 twips) gets the 800-pixel box.
    static constexpr int32_t kWideScreenPx = 800;
    // The output picture's designed height, taken off the default box.
    static constexpr int32_t kPictureDesignHeightPx = 171;

    // Zoom below 10 becomes 10, above 1000 becomes 1000.
    static void ClampZoom(int32_t& zoom);
    // A zoom computed as a fraction: rounded half to even and clamped.
    static int32_t RoundZoom(double zoom);
    // The default output box: 800 x 429 on a screen of 800 pixels or wider,
    // else 640 x 309.
    static QSize DefaultBox(int32_t screenWidthPx);
    // The zoom at which the whole page fits a box: by its width when the box
    // is at least as tall for its width as the page, else by its height.
    static int32_t FitZoom(QSize box, double pageWidth, double pageHeight);

    // Set-up of the window for a screen and a page. OutZoom is the zoom last
    // accepted in this project (0: none); it is clamped to 10..FitZoom, so the
    // zoom bar can show it. Afterwards the bar ranges 10..FitZoom and stands
    // at ScrollValue; Zoom and the output size are the box's.
    void Setup(QSize screenPx, double pageWidth, double pageHeight, int32_t& outZoom);

    // Applies a zoom (clamped first, in the caller's variable): the output
    // size becomes zoom / 100 times the page and OutZoom takes the zoom,
    // which is returned. A size below 1 pixel or above the screen is refused:
    // nothing changes and the current zoom is returned. *accepted tells
    // which happened.
    int32_t SetOutputZoom(int32_t& zoom, int32_t& outZoom, bool* accepted = nullptr);

    QSize Screen() const { return screen_; }
    int32_t FitZoomValue() const { return fitZoom_; }
    int32_t ScrollValue() const { return scrollValue_; }
    // The output canvas's zoom and the output size in pixels.
    int32_t Zoom() const { return zoom_; }
    int32_t OutputWidth() const { return outputWidth_; }
    int32_t OutputHeight() const { return outputHeight_; }
    double PageWidth() const { return pageWidth_; }
    double PageHeight() const { return pageHeight_; }

    // "WxH" of the output size, without spaces.
    QString SizeText() const;

private:
    QSize screen_;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    int32_t fitZoom_ = kLeastZoom;
    int32_t scrollValue_ = kLeastZoom;
    int32_t zoom_ = 100;
    int32_t outputWidth_ = 0;
    int32_t outputHeight_ = 0;
};

// The texts of the output window.
namespace OutputText {
// The frame rates of the speed list, index = speed index 0..7.
const QStringList& SpeedList();
// "12/300帧".
QString FrameLabel(int32_t zen, int32_t total);
// "实测帧速:25帧/秒".
QString SpeedLabel(int32_t speed);
// "正在输出...(12帧/300)".
QString ExportProgress(int32_t zen, int32_t total);
}  // namespace OutputText
