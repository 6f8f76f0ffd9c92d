// The output window: its controls, the output canvas, the zoom and the
// layout, opening and closing. Playing, music and the exports are in
// FrmDrawToAVIPlay.cpp.
#include "output/widgets/FrmDrawToAVI.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "animation/zlAniDesignClass.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "foundation/Numeric.h"
#include "output/widgets/FrmSetOutQual.h"
#include "output/widgets/MusicPlay.h"
#include "output/widgets/ZoomScrollBar.h"
#include "output/zlDrawToAviClass.h"
#include "player/PlayData.h"
#include "player/PlayerClock.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

namespace {
const QColor kWindowGrey(64, 64, 64);
const QColor kLabelBlue(128, 128, 255);
constexpr int kControlBarHeight = 26;  // 390 twips
constexpr int kExportBarHeight = 24;   // 360 twips
// The progress bar's left edge; LabOut takes the width before it, less 10 pixels.
constexpr int kProgressLeft = 150;
constexpr int kProgressGap = 10;
// A button at a bar's right end stands a fifth of its width from the edge.
constexpr double kRightButtonPlace = 1.2;

// The screen of the owner, or the primary screen without one; 800 by 600 when no screen is found.
QSize ScreenSize(QWidget* owner)
{
    QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(800, 600);
}
}  // namespace

// Builds the window at the screen's size over an in-memory canvas; a clock, when given, drives the
// player in place of its own. The still-picture zoom hook is replaced here and given back in done
// or in the destructor.
FrmDrawToAVI::FrmDrawToAVI(QWidget* owner, std::unique_ptr<PlayerClock> clock)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , polarAVI_(std::make_unique<Canvas>())
    , zlPlay_(clock ? std::make_unique<zlAniNewPlayClass>(std::move(clock)) : std::make_unique<zlAniNewPlayClass>())
{
    setObjectName(QStringLiteral("FrmDrawToAVI"));
    setModal(true);
    setAutoFillBackground(true);
    setMouseTracking(true);
    SetBackColor(kWindowGrey);
    resize(ScreenSize(owner));

    PicAVI = new PictureBox(this);
    PicAVI->setObjectName(QStringLiteral("PicAVI"));
    PicAVI->SetBackColor(Qt::black);

    // Both frame labels sit over the picture in light blue with a see-through background.
    for (QLabel** l : {&LabZen, &LabZenSpeed}) {
        *l = new QLabel(this);
        QPalette p = (*l)->palette();
        p.setColor(QPalette::WindowText, kLabelBlue);
        (*l)->setPalette(p);
        (*l)->setAttribute(Qt::WA_TranslucentBackground);
        (*l)->setMinimumWidth(200);
    }
    LabZen->setObjectName(QStringLiteral("LabZen"));
    LabZenSpeed->setObjectName(QStringLiteral("LabZenSpeed"));

    BuildControlBar();
    BuildExportBar();

    connect(zlPlay_.get(), &zlAniNewPlayClass::ZenChange, this, &FrmDrawToAVI::zlPlay_ZenChange);
    connect(zlPlay_.get(), &zlAniNewPlayClass::ZenSpeed, this, &FrmDrawToAVI::zlPlay_ZenSpeed);
    // An ending during an export finishes that export; otherwise only a Stop rewinds the position.
    connect(zlPlay_.get(), &zlAniNewPlayClass::PlayEnded, this, [this] {
        if (exporting_)
            FinishDrawToAVI();
        else if (stopped_)
            PlayPos() = 0;  // the frame that was due when Stop came was not shown
    });

    // The still picture's flow lamps follow the output zoom while the window
    // is open.
    savedStillZoom_ = zlLoadPlayDataClass::StillPictureZoomHook;
    zlLoadPlayDataClass::StillPictureZoomHook.Set(
        [this] { return TryRoundHalfEven(polarAVI_->Zoom()).value_or(OutputSizing::kMostZoom); });

    // Order matters: VScrZoom_Change returns at once until SetupOutputCanvas has set zoomReady_,
    // and only then does it apply the scroll bar's zoom and paint the first picture.
    SetupOutputCanvas();
    VScrZoom_Change(VScrZoom->Zoom());
    setWindowState(Qt::WindowMaximized);
}

FrmDrawToAVI::~FrmDrawToAVI()
{
    // done has already given the hook back and set closed_, so the hook is given back here only
    // when the window goes without being closed.
    if (!closed_)
        zlLoadPlayDataClass::StillPictureZoomHook = savedStillZoom_;
    // The window is going: the player's last events find nobody; an export
    // still open is dropped with its writer.
    zlPlay_->disconnect(this);
    zlPlay_->StopPlay();
}

// Finds a tool bar action by its object name (Play, Pause or Stop); null for any other key.
QAction* FrmDrawToAVI::Button(const QString& key) const
{
    for (QAction* a : TbrAni->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

void FrmDrawToAVI::BuildControlBar()
{
    PicPlay = new QWidget(this);
    PicPlay->setObjectName(QStringLiteral("PicPlay"));
    PicPlay->setAutoFillBackground(true);
    PicPlay->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(PicPlay);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(4);

    TbrAni = new QToolBar(PicPlay);
    TbrAni->setObjectName(QStringLiteral("TbrAni"));
    TbrAni->setIconSize(QSize(16, 16));
    struct Key {
        const char* key;
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    // The key is both the action's object name and what TbrAni_ButtonClick receives.
    for (const Key& k : {Key{"Play", "播放动画", QStyle::SP_MediaPlay}, Key{"Pause", "暂停播放", QStyle::SP_MediaPause},
                         Key{"Stop", "停止播放", QStyle::SP_MediaStop}}) {
        QAction* a = TbrAni->addAction(style()->standardIcon(k.icon), QString::fromUtf8(k.tip));
        a->setObjectName(QString::fromLatin1(k.key));
        a->setToolTip(QString::fromUtf8(k.tip));
        a->setCheckable(true);
        const QString key = QString::fromLatin1(k.key);
        connect(a, &QAction::triggered, this, [this, key] { TbrAni_ButtonClick(key); });
    }
    row->addWidget(TbrAni);

    // The slider covers the hint while playing.
    SlidAniPlay = new QSlider(Qt::Horizontal, PicPlay);
    SlidAniPlay->setObjectName(QStringLiteral("SlidAniPlay"));
    SlidAniPlay->hide();
    LabRem = new QLabel(QStringLiteral("为达最佳效果请调整输出尺寸"), PicPlay);
    LabRem->setObjectName(QStringLiteral("LabRem"));
    // The slider takes the hint's place, at the width the whole hint needs.
    LabRem->setFixedWidth(LabRem->sizeHint().width() + 8);
    SlidAniPlay->setFixedWidth(LabRem->width());
    row->addWidget(SlidAniPlay);
    row->addWidget(LabRem);

    TxtZoom = new QLineEdit(PicPlay);
    TxtZoom->setObjectName(QStringLiteral("TxtZoom"));
    TxtZoom->setReadOnly(true);
    TxtZoom->setAlignment(Qt::AlignCenter);
    TxtZoom->setFixedWidth(90);
    row->addWidget(TxtZoom);
    // Its top end is FitZoom, its bottom end 10.
    VScrZoom = new ZoomScrollBar(PicPlay);
    VScrZoom->setObjectName(QStringLiteral("VScrZoom"));
    VScrZoom->setFixedHeight(kControlBarHeight - 2);
    row->addWidget(VScrZoom);

    CmbZenSpeed = new QComboBox(PicPlay);
    CmbZenSpeed->setObjectName(QStringLiteral("CmbZenSpeed"));
    CmbZenSpeed->setEditable(true);
    CmbZenSpeed->addItems(OutputText::SpeedList());
    row->addWidget(CmbZenSpeed);
    ChkDoubSpeedPlay = new QCheckBox(QStringLiteral("倍速播放"), PicPlay);
    ChkDoubSpeedPlay->setObjectName(QStringLiteral("ChkDoubSpeedPlay"));
    ChkPlayBlue = new QCheckBox(QStringLiteral("图层混合"), PicPlay);
    ChkPlayBlue->setObjectName(QStringLiteral("ChkPlayBlue"));
    // The bar is dark: the boxes' captions are written in white.
    for (QCheckBox* box : {ChkDoubSpeedPlay, ChkPlayBlue}) {
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        box->setPalette(p);
    }
    CmdSelectMusic = new QPushButton(QStringLiteral("选择音乐"), PicPlay);
    CmdSelectMusic->setObjectName(QStringLiteral("CmdSelectMusic"));
    CmdStartOut = new QPushButton(QStringLiteral("输出动画"), PicPlay);
    CmdStartOut->setObjectName(QStringLiteral("CmdStartOut"));
    CmdExit = new QPushButton(QStringLiteral("退出"), PicPlay);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    for (QWidget* w : std::initializer_list<QWidget*>{ChkDoubSpeedPlay, ChkPlayBlue, CmdSelectMusic, CmdStartOut})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(CmdExit);
    for (QPushButton* b : {CmdSelectMusic, CmdStartOut, CmdExit})
        b->setAutoDefault(false);

    connect(SlidAniPlay, &QSlider::sliderPressed, this, [this] {
        // The totals may have moved since the slider was set up.
        if (SlidAniPlay->maximum() != MainData().TotalZhen && MainData().TotalZhen != 0) {
            AniDesign().SumMainTotalZhen();
            SlidAniPlay->setMaximum(MainData().TotalZhen);
        }
        // The player stays paused while the slider is held, and releasing it resumes play.
        zlPlay_->Pause = true;
    });
    // Every value becomes the play position, whether set by dragging or by setValue.
    connect(SlidAniPlay, &QSlider::valueChanged, this, [](int v) { PlayPos() = v; });
    connect(SlidAniPlay, &QSlider::sliderReleased, this, [this] { zlPlay_->Pause = false; });
    connect(VScrZoom, &ZoomScrollBar::ZoomChanged, this, &FrmDrawToAVI::VScrZoom_Change);
    // activated fires only on the user's choice, so setCurrentIndex in SetupOutputCanvas does not
    // reach CmbZenSpeed_Click.
    connect(CmbZenSpeed, &QComboBox::activated, this, &FrmDrawToAVI::CmbZenSpeed_Click);
    connect(ChkDoubSpeedPlay, &QCheckBox::clicked, this, &FrmDrawToAVI::ChkDoubSpeedPlay_Click);
    connect(ChkPlayBlue, &QCheckBox::clicked, this, &FrmDrawToAVI::ChkPlayBlue_Click);
    connect(CmdSelectMusic, &QPushButton::clicked, this, &FrmDrawToAVI::CmdSelectMusic_Click);
    connect(CmdStartOut, &QPushButton::clicked, this, &FrmDrawToAVI::CmdStartOut_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmDrawToAVI::CmdExit_Click);
}

// The export bar is placed by hand: resizeEvent positions the progress bar and the break button.
// The bar stays hidden until SetExporting shows it.
void FrmDrawToAVI::BuildExportBar()
{
    PicOut = new QWidget(this);
    PicOut->setObjectName(QStringLiteral("PicOut"));
    PicOut->setAutoFillBackground(true);
    LabOut = new QLabel(PicOut);
    LabOut->setObjectName(QStringLiteral("LabOut"));
    LabOut->setGeometry(6, 0, kProgressLeft - 10, kExportBarHeight);
    ProBarAVI = new QProgressBar(PicOut);
    ProBarAVI->setObjectName(QStringLiteral("ProBarAVI"));
    ProBarAVI->setTextVisible(false);
    CmdBreakAVI = new QPushButton(QStringLiteral("中止输出"), PicOut);
    CmdBreakAVI->setObjectName(QStringLiteral("CmdBreakAVI"));
    CmdBreakAVI->setAutoDefault(false);
    PicOut->hide();
    connect(CmdBreakAVI, &QPushButton::clicked, this, &FrmDrawToAVI::CmdBreakAVI_Click);
}

// Copies the main drawing into the output canvas, sizes it for the screen and the stored zoom,
// blacks out the page and restores the speed box. zoomReady_ stays false meanwhile, so zoom
// changes are ignored.
void FrmDrawToAVI::SetupOutputCanvas()
{
    zoomReady_ = false;
    Canvas& polar = *polarAVI_;
    // The copy of the main drawing, in memory, every element ID kept.
    QByteArray document;
    // Without a main canvas, or when saving fails, the output canvas keeps whatever it already
    // held.
    if (Canvas* main = CanvasControl())
        if (main->SaveDocumentBytes(document))
            polar.LoadDocumentBytes(document);
    // Pixels at 100 %: an output is zoom / 100 times the page.
    polar.SetCoordMode(8);
    sizing_.Setup(ScreenSize(parentWidget()), polar.PageWidth(), polar.PageHeight(), OutZoom());
    {
        // Blocked so that setting the range and value does not call VScrZoom_Change in the middle
        // of setup.
        const QSignalBlocker block(VScrZoom);
        // The top end is never below kLeastZoom, even when the fit zoom is.
        VScrZoom->SetZoomRange(OutputSizing::kLeastZoom, std::max(OutputSizing::kLeastZoom, sizing_.FitZoomValue()));
        VScrZoom->SetZoom(sizing_.ScrollValue());
    }
    ApplyCanvasSize();

    ::Page page = polar.Page();
    page.SetShowOutline(false);
    page.SetPageColor(0);
    page.SetBackgroundColor(0);
    page.SetShowPage(true);
    page.SetShowShadow(false);
    polar.SetBackColor(0);

    // speed refers to the project's own SpeedIndex, so whatever ClampSpeedIndex does to it stays
    // in the project.
    int32_t& speed = MainData().SpeedIndex;
    ClampSpeedIndex(speed);
    {
        const QSignalBlocker block(CmbZenSpeed);
        // The list item's index is the speed index itself.
        CmbZenSpeed->setCurrentIndex(speed);
    }
    NeedsReload = true;
    zlPlay_->IsStop = true;
    LabZen->clear();
    LabZenSpeed->clear();
    savedBackColor_ = palette().color(QPalette::Window);
    ChkPlayBlue->setChecked(PlayData().LayerBlend != 0);
    zoomReady_ = true;
}

// Redraw is off while the zoom, size, scroll and origin change, so the canvas draws once at the
// end.
void FrmDrawToAVI::ApplyCanvasSize()
{
    Canvas& polar = *polarAVI_;
    polar.SetRedraw(false);
    polar.SetZoom(sizing_.Zoom());
    polar.SetWidth(sizing_.OutputWidth());
    polar.SetHeight(sizing_.OutputHeight());
    polar.Windows().SetScrollX(1);
    polar.Windows().SetScrollY(1);
    polar.Page().SetOriginX(1);
    polar.Page().SetOriginY(1);
    CenterOutputCanvas();
    polar.SetRedraw(true);
}

void FrmDrawToAVI::CenterOutputCanvas()
{
    Canvas& polar = *polarAVI_;
    // Centred in the window, but a canvas larger than the window is pinned to the top-left instead
    // of a negative place. Example: a 1920-wide window and a 1280-wide canvas give left 320.
    const int left = std::max(0, (width() - polar.Width()) / 2);
    const int top = std::max(0, (height() - polar.Height()) / 2);
    polar.SetLeft(left);
    polar.SetTop(top);
    PicAVI->setGeometry(left, top, polar.Width(), polar.Height());
}

void FrmDrawToAVI::VScrZoom_Change(int value)
{
    if (!zoomReady_)
        return;
    int32_t zoom = value;
    bool accepted = false;
    // accepted tells whether sizing_ took the zoom; only then is the canvas resized and a reload
    // flagged. The size text and picture are refreshed either way.
    sizing_.SetOutputZoom(zoom, OutZoom(), &accepted);
    if (accepted) {
        ApplyCanvasSize();
        NeedsReload = true;
    }
    TxtZoom->setText(sizing_.SizeText());
    PaintCanvasToPicture();
}

void FrmDrawToAVI::PaintCanvasToPicture()
{
    // The picture is cleared, the canvas painted into its image, and a repaint requested.
    PicAVI->Cls();
    polarAVI_->PaintToDC(PicAVI->Image());
    PicAVI->update();
}

void FrmDrawToAVI::SetBackColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

// Lays both bars along the bottom with the control bar over the export bar, each raised above the
// picture. The progress bar fills from kProgressLeft to 10 pixels before the break button.
void FrmDrawToAVI::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    CenterOutputCanvas();
    const int w = width();
    const int h = height();
    PicOut->setGeometry(0, h - kExportBarHeight, w, kExportBarHeight);
    PicPlay->setGeometry(0, h - kControlBarHeight, w, kControlBarHeight);
    LabZen->setGeometry(10, PicPlay->y() + 2, 200, kControlBarHeight - 4);
    LabZenSpeed->setGeometry(220, PicPlay->y() + 2, 240, kControlBarHeight - 4);
    const int breakWidth = CmdBreakAVI->sizeHint().width();
    // Example: a 1920-wide window and an 80-wide button give left 1920 - 96 = 1824, leaving a
    // 16-pixel margin, a fifth of the button.
    const int breakLeft = static_cast<int>(w - kRightButtonPlace * breakWidth);
    CmdBreakAVI->setGeometry(breakLeft, 0, breakWidth, kExportBarHeight);
    // The width clamps at 0 on a window too narrow for the bar.
    ProBarAVI->setGeometry(kProgressLeft, 3, std::max(0, breakLeft - kProgressLeft - kProgressGap),
                           kExportBarHeight - 6);
    // A right margin of a fifth of CmdExit's width puts it the same distance from the edge as the
    // break button.
    PicPlay->layout()->setContentsMargins(2, 0, static_cast<int>((kRightButtonPlace - 1) * CmdExit->width()), 0);
    PicPlay->raise();
    PicOut->raise();
    // Repainted only while nothing plays or exports, so a still picture follows the resize.
    if (!zlPlay_->IsPlaying() && !exporting_)
        PaintCanvasToPicture();
}

void FrmDrawToAVI::mouseMoveEvent(QMouseEvent* e)
{
    QDialog::mouseMoveEvent(e);
    // The bar stays away while an export runs.
    if (exporting_)
        return;
    // While playing, the bar shows only when the pointer is at or below its top; when not playing,
    // it always shows.
    PicPlay->setVisible(e->position().y() >= PicPlay->y() || !zlPlay_->IsPlaying());
}

bool FrmDrawToAVI::event(QEvent* e)
{
    // Activating the window repaints the still picture, once the canvas is ready and nothing is
    // playing or exporting.
    if (e->type() == QEvent::WindowActivate && zoomReady_ && !zlPlay_->IsPlaying() && !exporting_)
        PaintCanvasToPicture();
    return QDialog::event(e);
}

void FrmDrawToAVI::SetExporting(bool on)
{
    // On, the control bar is disabled and hidden and the export bar shown; off reverses each of
    // these.
    exporting_ = on;
    PicPlay->setEnabled(!on);
    PicPlay->setVisible(!on);
    PicOut->setVisible(on);
}

void FrmDrawToAVI::done(int r)
{
    // The closing steps run only on the first call, however often done is called.
    if (!closed_) {
        closed_ = true;
        // An export cut short by closing keeps no file.
        exportAborted_ = exporting_;
        // Stopped first; the player goes with the window, later.
        StopPlay();
        PlayData().OutputQuality = 0;
        zlLoadPlayDataClass::StillPictureZoomHook = savedStillZoom_;
    }
    QDialog::done(r);
}

void ShowSetOutQual(QWidget* owner)
{
    {
        // The quality dialog is destroyed at the end of its block, before the output window is
        // built, and the window opens only when it was accepted.
        FrmSetOutQual quality(owner);
        if (quality.exec() != QDialog::Accepted)
            return;
    }
    // The QPointer becomes null if the window is deleted while exec runs, so deleteLater is called
    // only on a window that still exists.
    QPointer<FrmDrawToAVI> w = new FrmDrawToAVI(owner);
    w->exec();
    // Deleted from the event loop: nothing of it is on the stack then.
    if (w)
        w->deleteLater();
}
