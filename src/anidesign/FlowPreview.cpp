/*
 * Runs the preview as two clock callbacks that hand control to each other. frameStep advances the
 * counter, then draws and shows one frame, then passes to waitTurn. waitTurn re-arms itself with
 * short waits until the frame period has passed, then calls frameStep again. The flag on_ is
 * checked first by every callback, so Stop only has to clear it and cancel the clock. Lines keeps
 * the painted paths in lines_ and reuses them until Start marks them stale or the zoom or size
 * changes.
 */
#include "anidesign/FlowPreview.h"

#include <algorithm>
#include <cstring>

#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowModule.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "player/PictureSurface.h"
#include "player/PlayerClock.h"

FlowPreview::FlowPreview(PlayerClock& clock, FlowEditorModel& model)
    : clock_(clock)
    , model_(model)
{
}

FlowPreview::~FlowPreview()
{
    // A pending callback captures this, so it is cancelled before the object goes away.
    if (on_)
        clock_.Cancel();
}

void FlowPreview::Start()
{
    ClampSpeedIndex(MainData().SpeedIndex);
    frame_ = 0;
    linesStale_ = true;
    on_ = true;
    clock_.CallAfter(0, [this] { frameStep(); });
}

void FlowPreview::Stop()
{
    if (!on_)
        return;
    on_ = false;
    clock_.Cancel();
}

const QImage& FlowPreview::Lines(QSize size)
{
    // Repaints only when Start marked the image stale, the editor's zoom changed, or the picture
    // was resized.
    if (!linesStale_ && linesZoom_ == model_.Zoom && lines_.size() == size)
        return lines_;
    // The hidden canvas shows its page's top-left corner at pixel (0, 0),
    // as when the lamps were placed.
    Canvas& c = model_.PolarFlow();
    c.SetZoom(model_.Zoom);
    c.Windows().SetScrollX(1);
    c.Windows().SetScrollY(1);
    c.Page().SetOriginX(1);
    c.Page().SetOriginY(1);
    if (lines_.size() != size || lines_.format() != QImage::Format_RGB32)
        lines_ = QImage(size, QImage::Format_RGB32);
    c.PaintToDC(lines_);
    linesZoom_ = model_.Zoom;
    linesStale_ = false;
    return lines_;
}

void FlowPreview::DrawFrame(PictureSurface& pic, int32_t f)
{
    pic.Cls();
    if (model_.ShowLines) {
        QImage& target = pic.Image();
        const QImage& lines = Lines(target.size());
        // Copied into the picture's own pixels: no allocation per frame.
        if (target.format() == lines.format() && target.bytesPerLine() == lines.bytesPerLine())
            std::memcpy(target.bits(), lines.constBits(), static_cast<size_t>(lines.sizeInBytes()));
        else
            target = lines.copy();
    }
    DrawFlowPreviewFrame(pic.Image(), model_.DialogFlow, f, model_.Zoom);
}

void FlowPreview::frameStep()
{
    if (!on_)
        return;
    // 8000 wraps to 1, so frame 0 only ever means that nothing has been drawn yet.
    frame_ = frame_ >= kLastFrame ? 1 : frame_ + 1;
    frameStart_ = clock_.NowMs();
    // OK and Cancel end the preview before anything is drawn.
    if (model_.FlowDialogClosed) {
        Stop();
        return;
    }
    if (Surface) {
        if (PictureSurface* pic = Surface()) {
            DrawFrame(*pic, frame_);
            pic->Update();
        }
    }
    clock_.CallAfter(0, [this] { waitTurn(); });
}

void FlowPreview::waitTurn()
{
    if (!on_)
        return;
    if (model_.FlowDialogClosed) {
        Stop();
        return;
    }
    const double e = clock_.NowMs() - frameStart_;
    const double due = double(FramePeriodMs()) + kSlackMs;
    // An elapsed time below zero or beyond 1000 ms steps at once instead of waiting on it.
    if (e >= due || e < 0 || e > kLongestWaitMs) {
        frameStep();
        return;
    }
    // Example: a 40 ms period and 12 ms elapsed give due 40.3 and a wait of 28.3 ms. A wait is
    // never shorter than 0.01 ms and never reaches past the 1000 ms mark.
    const double untilDue = due - e;
    const double untilLongest = kLongestWaitMs - e + 0.001;
    clock_.CallAfter(std::max(kLeastTurnMs, std::min(untilDue, untilLongest)), [this] { waitTurn(); });
}
