#pragma once
// The play-data builder. It turns the vector drawing into the pixels of the
// play picture (LoadBmpData: every element painted alone at the play zoom,
// its lit pixels kept, a small preview of it listed) and gives every
// captured element its colour at every frame of its group's show
// (LoadAniPlayData). Both fill the program-wide PlayData().
//
// The animation window keeps an instance of its own and handles its events;
// the output window uses the program-wide instance OutLoadPlayData().
// Everything runs on the GUI thread.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/DynArray.h"
#include "foundation/Hook.h"
#include "foundation/Session.h"
#include "player/FrameBuffer.h"
#include "player/PlayData.h"

class Canvas;
class PictureSurface;
class PreviewScaler;
class QImage;
class Shapes;

class zlLoadPlayDataClass : public QObject {
    Q_OBJECT
public:
    explicit zlLoadPlayDataClass(QObject* parent = nullptr);
    ~zlLoadPlayDataClass() override;

    // Set by the callers when they load their copy of the drawing or change
    // its zoom: the pixels must be captured again. The capture clears it.
    bool IsZoomChange = false;
    // Size of the group-preview picture: 120 on the longer side of the play
    // picture, the other side in proportion (set by the capture).
    int32_t PreWidth = 0;
    int32_t PreHeight = 0;

    // Captures every element of the drawing in Polar at the canvas's zoom
    // and scroll into PlayData() for a play picture of the size PicPlay:
    // header, Elements (ID, Zu, Hao, ZuType, Pixels), IdIndex; the preview
    // size and lists; FramePixels() made anew at the play size. Polar must
    // paint black wherever no element lies (BackColor 0). The shapes' Hidden
    // and LensOn flags and the canvas's Redraw are as they were afterwards.
    // Raises StartLoad first and StopLoad last. A call made while a capture
    // runs (from an event let through to the progress window) does nothing.
    void LoadBmpData(Canvas& Polar, QSize PicPlay);

    // The high-quality paint of one element: the element with this ID alone,
    // painted at twice the zoom with anti-aliasing into the pixels `box` of a
    // picture of `size`, every 2 x 2 block averaged into one pixel. Level is
    // set to the supersampling factor (2). At a canvas zoom of 500 % or more
    // the element is painted once at the zoom, as the standard capture
    // paints it. Out is the painted box (Format_RGB32). False, and Out all
    // black, when the enlarged picture cannot be made.
    // The canvas's CoordMode becomes 8 (pixels at 100 %).
    bool HieghLoadBmp(Canvas& Polar, int32_t ID, QSize size, const QRect& box, QImage& Out,
                      int32_t& Level) const;

    // The capture box of an element in a play picture of `size`: its box
    // corners and a margin of 5 line widths to the sides (2 for a mirrored
    // box, which also sets the canvas's CoordMode to 8) and 2 above and
    // below, as pixel positions at the zoom factor rounded half to even; the
    // whole picture for a turned element; clamped to 1..width, 1..height.
    // 1-based columns and rows from the top. Empty for a missing ID.
    static QRect CaptureBox(Canvas& Polar, int32_t ID, QSize size, float zoomFactor);

    // Saves Hidden and LensOn of every shape of S (entries 1..Count).
    void LoadShapeData(const Shapes& S);
    // Gives every shape of S the Hidden and then the LensOn flag saved for its
    // index (only flags that differ are written).
    void RestShpaeData(const Shapes& S);

    // Gives every captured element its group, number and group type from the
    // group model and its colour at every frame of its group's show (the
    // lamp's frames of all segments in play order), and copies the show's
    // frame total, the speed index and the limits into PlayData(). Needs a capture since the last
    // change of the drawing's elements.
    void LoadAniPlayData();

    // Per element index (0..ElementCount): its lit pixels in the preview
    // picture (X 1..PreWidth, Y 1..PreHeight from the bottom, the preview
    // colour; a matte picture's carry positions only, an always-dark
    // element's list stays empty). All empty when the preview size rounds
    // to 0.
    const DynArray<std::vector<PlayPixel>>& PreviewLists() const { return previewLists_; }
    // The preview picture (bottom-up 24-bit, PreWidth x PreHeight), all black
    // after a capture; the group preview composes its frames in it.
    FrameBuffer& PreviewPixels() { return previewPixels_; }
    const FrameBuffer& PreviewPixels() const { return previewPixels_; }
    // The background pictures captured so far, byte by byte (the last
    // capture's union).
    const FrameBuffer& BackgroundUnion() const { return backgroundUnion_; }

    // The preview size for a play picture: 120 on the longer side, the other
    // side 120 / longer x shorter rounded half to even.
    static QSize PreviewSize(int32_t width, int32_t height);

    // The progress window, which lives above this file: Max, the text and the
    // value shown; and its unloading.
    static inline Hook<void(int32_t, const QString&, int32_t)> ProgressHook;
    static inline Hook<void()> ProgressUnloadHook;

    // The still picture in PicPlay: every element at full level in its
    // captured colours over the background pictures, all groups (EyeZu 0) or
    // group EyeZu alone (background and matte pictures always), then the
    // lamps of frame 1 of the enabled flow-strip groups shown, sized by
    // StillPictureZoomHook. Nothing changes when no picture of the play size
    // can be made.
    void ShowBmp(PictureSurface& PicPlay, const int32_t& EyeZu);
    // Frame Zen of group Zu (0: its own colours) drawn into the preview
    // picture, which is then copied into PicPlay. A negative frame, or no
    // preview picture yet, draws nothing and leaves PicPlay as it was.
    void PrePlay(PictureSurface& PicPlay, const int32_t& Zu, const int32_t& Zen);
    // The preview picture made black, at its size; nothing without one.
    void ClsPreBitMap();
    // The zoom of the canvas the still picture's flow lamps are sized for:
    // the output window's while it is shown, else the animation window's.
    static inline Hook<int32_t()> StillPictureZoomHook;

signals:
    void StartLoad();
    void StopLoad();

private:
    struct SavedFlags {
        bool hidden = false;
        bool lensOn = false;
    };
    // One element painted alone (standard or high quality) over its reach in
    // the picture; `reach` becomes the painted part (0-based pixels), the
    // result is black when the high-quality paint failed (failed set).
    QImage PaintElement(Canvas& polar, int32_t id, QSize size, QRect& reach, bool& failed) const;
    void CaptureElement(Canvas& polar, int32_t index, QSize size, float zoomFactor, const PreviewScaler* scaler,
                        bool& hqFailed);
    void ListPreview(const QImage& img, const QRect& reach, int32_t index, int32_t zuType,
                     const PreviewScaler& scaler);

    DynArray<SavedFlags> savedShapeFlags_;
    DynArray<std::vector<PlayPixel>> previewLists_;
    FrameBuffer previewPixels_;
    FrameBuffer backgroundUnion_;
    std::vector<int32_t> scratchCounts_;
    bool loading_ = false;
};

// The program-wide builder (the output window's).
inline zlLoadPlayDataClass& OutLoadPlayData()
{
    return Session::Current().Get<zlLoadPlayDataClass>();
}
