// The clip editor on the sign: the current frame shown on the workspace's
// play picture, the clip preview with its slider and the window shrunk to
// its top strip while it plays, and the pen colour picker.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "clipeditor/widgets/FrmCustomColor.h"
#include "player/EditPreviewFlag.h"
#include "player/QtPlayerClock.h"
#include "player/zlAniEditPlayClass.h"

namespace {

// The width of the window while a preview plays: 6000 twips.
constexpr int kPreviewWidth = 400;
constexpr int kSliderWidth = 60;

}  // namespace

// Sets the canvas hooks, makes the form's own clocks, builds the first ClipPreview and wires the
// play actions, the slider and the event filters.
void FrmAniCustom::BuildPreview()
{
    CanvasColor = [](int32_t ID, float Vh, uint8_t R, uint8_t G, uint8_t B) { AniEditPlay().SetColor(ID, Vh, R, G, B); };
    CanvasRender = [] {
        if (PictureSurface* pic = CanvasPicture())
            AniEditPlay().Render(*pic);
    };
    ownPreviewClock_ = std::make_unique<QtPlayerClock>();
    ownRepeatClock_ = std::make_unique<QtPlayerClock>();
    // Must follow the two make_unique calls: with null arguments UseClocks dereferences
    // ownPreviewClock_ and ownRepeatClock_.
    UseClocks(nullptr, nullptr);

    Action(QStringLiteral("Play"))->setEnabled(true);
    connect(Action(QStringLiteral("Play")), &QAction::triggered, this, [this] { StartPreview(); });
    connect(Action(QStringLiteral("Pause")), &QAction::triggered, this,
            [this](bool pressed) { SetPreviewPause(pressed); });
    connect(Action(QStringLiteral("Stop")), &QAction::triggered, this, [this] { StopPreview(); });
    // While the slider is held the preview is paused, and dragging writes each value straight into
    // Pos; release resumes from there.
    connect(SlidAniPlay, &QSlider::sliderPressed, this, [this] { preview_->Paused = true; });
    connect(SlidAniPlay, &QSlider::sliderReleased, this, [this] { preview_->Paused = false; });
    connect(SlidAniPlay, &QSlider::valueChanged, this, [this](int v) { preview_->Pos = v; });
    PicPenColor->installEventFilter(this);
    // Held anywhere on the slider, the groove too, the preview pauses.
    SlidAniPlay->installEventFilter(this);
    SlidAniPlay->setMinimumWidth(kSliderWidth);
}

// Replaces preview_ and repeat_ with objects on the given clocks, or on the form's own for a null
// argument; a running preview is stopped first because the old ClipPreview and its callbacks are
// destroyed here.
void FrmAniCustom::UseClocks(PlayerClock* preview, PlayerClock* repeat)
{
    if (preview_ && preview_->IsOn())
        StopPreview();
    preview_ = std::make_unique<ClipPreview>(Doc, preview ? *preview : *ownPreviewClock_);
    // These callbacks test CanvasColor and CanvasRender at each call, so hooks set later still
    // take effect and an empty hook is skipped.
    preview_->SetColor = [this](int32_t ID, float Vh, uint8_t R, uint8_t G, uint8_t B) {
        if (CanvasColor)
            CanvasColor(ID, Vh, R, G, B);
    };
    preview_->Render = [this] {
        if (CanvasRender)
            CanvasRender();
    };
    preview_->FrameShown = [this](int32_t Pos, int32_t Frames) { PreviewFrameShown(Pos, Frames); };
    preview_->Ended = [this] { StopPreview(); };
    repeat_ = std::make_unique<StepRepeat>(repeat ? *repeat : *ownRepeatClock_);
    repeat_->Run = [this](const QString& key) { Doc.RunStepCommand(key); };
}

void FrmAniCustom::ShowClipFrame()
{
    const ClipEditorState& s = Doc.State;
    // Frames count from 1; with FrameCount 0 no frame qualifies and the canvas is left as it is.
    if (!s.ShowOnCanvas || s.CurrentFrame < 1 || s.CurrentFrame > s.FrameCount)
        return;
    ClipPreview::ColorFrame(Doc, s.CurrentFrame, true, CanvasColor);
    if (CanvasRender)
        CanvasRender();
}

void FrmAniCustom::StartPreview()
{
    // The controls are reset even when already playing, so a repeated Play click keeps Play
    // checked and clears any pause.
    ShowPreviewControls(true);
    if (preview_->IsOn())
        return;
    // Only a fresh start shrinks the window and starts the clock.
    ShrinkForPreview();
    PreviewRunning() = true;
    preview_->Start();
}

void FrmAniCustom::ShowPreviewControls(bool playing)
{
    Action(QStringLiteral("Play"))->setChecked(playing);
    Action(QStringLiteral("Pause"))->setVisible(playing);
    Action(QStringLiteral("Stop"))->setVisible(playing);
    Action(QStringLiteral("Pause"))->setChecked(false);
    for (QMenu* m : {findChild<QMenu*>(QStringLiteral("mnuFiles")), mnuPop})
        m->menuAction()->setVisible(!playing);
    preview_->Paused = false;
    PicPlay->setVisible(playing);
}

void FrmAniCustom::ShrinkForPreview()
{
    // Leaving the maximized state first makes geometry() below the normal size, the one
    // StopPreview restores.
    if (isMaximized())
        showNormal();
    // Saved only on the first shrink, so a second call cannot overwrite it with the shrunk
    // geometry.
    if (!shrunk_)
        savedGeometry_ = geometry();
    shrunk_ = true;
    // Only the top strip's toolbar and slider and the status bar stay.
    hiddenForPreview_ = {MenuBar, Picture2, PicStyles, PicList->parentWidget()};
    // Only children visible now are collected, so StopPreview shows again exactly these.
    for (QWidget* w : Picture1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != TbrMain && w != PicPlay && w->isVisible())
            hiddenForPreview_.push_back(w);
    for (QWidget* w : hiddenForPreview_)
        w->setVisible(false);
    // The hidden menus' shortcuts rest with them.
    for (QMenu* m : {findChild<QMenu*>(QStringLiteral("mnuFiles")), mnuPop})
        for (QAction* a : m->findChildren<QAction*>())
            if (actions().contains(a)) {
                removeAction(a);
                restingShortcuts_.push_back(a);
            }
    // The window becomes 400 pixels wide and exactly as tall as the top strip plus the status bar.
    setFixedSize(kPreviewWidth, Picture1->height() + StaBar->sizeHint().height());
}

void FrmAniCustom::StopPreview()
{
    ShowPreviewControls(false);
    // Nothing more to undo when neither playing nor shrunk; the controls above are reset in any
    // case.
    if (!preview_->IsOn() && !shrunk_)
        return;
    if (preview_->IsOn()) {
        PreviewRunning() = false;
        preview_->Stop();
    }
    StaPanel1->clear();
    if (Doc.State.ShowOnCanvas)
        ShowClipFrame();
    if (isMaximized())
        showNormal();
    shrunk_ = false;
    // These two calls lift the fixed size set by ShrinkForPreview; they must come before
    // setGeometry, which would otherwise be held to the shrunk size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (QWidget* w : hiddenForPreview_)
        w->setVisible(true);
    hiddenForPreview_.clear();
    for (QAction* a : restingShortcuts_)
        addAction(a);
    restingShortcuts_.clear();
    setGeometry(savedGeometry_);
}

void FrmAniCustom::SetPreviewPause(bool P)
{
    preview_->Paused = P;
    Action(QStringLiteral("Play"))->setChecked(false);
    TbrMain->update();
}

void FrmAniCustom::PreviewFrameShown(int32_t Pos, int32_t Frames)
{
    {
        // Blocked so the slider's valueChanged does not write Pos back into the preview that just
        // reported it.
        const QSignalBlocker block(SlidAniPlay);
        SlidAniPlay->setMaximum(Frames);
        SlidAniPlay->setValue(Pos);
    }
    StaPanel1->setText(ClipPreview::StatusText(Pos, Frames));
}

void FrmAniCustom::PickPenColor(const QPoint& globalPos)
{
    FrmCustomColor& picker = FrmCustomColor::Instance();
    const int32_t ch = Doc.State.Channels;
    // The edited channel count becomes the picker's ColorType: 0 gives the swatch and three
    // strips, 1 to 3 one strip.
    picker.ColorType = ch;
    picker.X = globalPos.x();
    picker.Y = globalPos.y();
    // Nothing picked (a right click or the close box): the pen keeps its colour.
    if (const std::optional<int32_t> c = picker.ShowColor(this)) {
        Doc.SetPenColor(ch, *c);
        ShowPenColor();
    }
    // Focus returns to the grid whether or not a colour was picked.
    FocusGrid();
}
