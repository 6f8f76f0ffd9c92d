// Show playback, zoom and the segment preview of the animation workspace,
// with the tool row that drives them.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolBar>
#include <algorithm>

#include "anidesign/AniMainLayout.h"
#include "anidesign/AniMainPictures.h"
#include "anidesign/AniMainZoom.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "foundation/Prompts.h"
#include "mainwindow/ToolIcons.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

// Outer size of the preview box; PlacePreviewPicture centres the preview picture within it.
constexpr QSize kPreBoxSize(126, 122);
// A four-pixel strip near the foot of the 122-pixel-high box.
constexpr QRect kProgressPlace(14, 116, 111, 4);
constexpr QSize kPreShowSize(14, 15);

// The chosen row's index goes straight to SetPlaySpeed, so this order is the order of the speeds.
const char* const kSpeedTexts[] = {"50帧/秒", "25帧/秒", "17帧/秒", "13帧/秒",
                                   "10帧/秒", "8 帧/秒", "5 帧/秒", "3 帧/秒"};

}  // namespace

// Each button's key serves as its object name, as the string TbrAni_ButtonClick switches on and as
// the string Button() is called with. The icon comes from AniMainPictures and falls back to
// ToolIcons when that has none. Play, Pause and Stop are checkable so that SetPlayButtons can show
// the state of the show.
void FrmAniMain::BuildToolRow()
{
    using L = AniMainLayout;
    TbrAni = new QToolBar(PicTools);
    TbrAni->setObjectName(QStringLiteral("TbrAni"));
    TbrAni->setIconSize(QSize(16, 16));
    // Six buttons and two separators in the row's 167 pixels.
    TbrAni->setMovable(false);
    TbrAni->setFloatable(false);
    TbrAni->setContentsMargins(0, 0, 0, 0);
    TbrAni->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: 0px; }"
                                         "QToolButton { padding: 1px; margin: 0px; }"));
    TbrAni->setGeometry(L::ToolPlace(L::TbrAni));
    const auto button = [this](const char* key, const char* tip, bool checkable) {
        const QString k = QString::fromLatin1(key);
        QIcon icon = AniMainPictures::PlayButton(k);
        if (icon.isNull())
            icon = ToolIcons::ForKey(k, QString::fromUtf8(tip));
        QAction* a = TbrAni->addAction(icon, QString::fromUtf8(tip));
        a->setObjectName(k);
        a->setToolTip(QString::fromUtf8(tip));
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, [this, k] { TbrAni_ButtonClick(k); });
    };
    button("FitToPage", "缩放到页面", false);
    TbrAni->addSeparator();
    TbrAni->addSeparator();
    button("ZoomIn", "放大", false);
    button("ZoomOut", "缩小", false);
    button("Play", "播放动画", true);
    button("Pause", "暂停播放", true);
    button("Stop", "停止播放", true);

    SlidAniPlay = new QSlider(Qt::Horizontal, PicTools);
    SlidAniPlay->setObjectName(QStringLiteral("SlidAniPlay"));
    SlidAniPlay->setGeometry(L::ToolPlace(L::SlidAniPlay));
    // The range stays empty until PlayAnimation sets the maximum to the total frame count.
    SlidAniPlay->setRange(0, 0);

    CmbZenSpeed = new QComboBox(PicTools);
    CmbZenSpeed->setObjectName(QStringLiteral("CmbZenSpeed"));
    CmbZenSpeed->setGeometry(L::ToolPlace(L::CmbZenSpeed));
    for (const char* s : kSpeedTexts)
        CmbZenSpeed->addItem(QString::fromUtf8(s));
    CmbZenSpeed->installEventFilter(this);

    ChkPlayBlue = new QCheckBox(QStringLiteral("图层混合"), PicTools);
    ChkPlayBlue->setObjectName(QStringLiteral("ChkPlayBlue"));
    ChkPlayBlue->setGeometry(L::ToolPlace(L::ChkPlayBlue));
    // The box starts ticked, yet PlayData().LayerBlend is written only by a click.
    ChkPlayBlue->setChecked(true);

    ChkDoubSpeedPlay = new QCheckBox(QStringLiteral("倍速播放"), PicTools);
    ChkDoubSpeedPlay->setObjectName(QStringLiteral("ChkDoubSpeedPlay"));
    ChkDoubSpeedPlay->setGeometry(L::ToolPlace(L::ChkDoubSpeedPlay));
}

void FrmAniMain::BuildPreviewBox()
{
    PicPreBox = new QWidget(PicPlayMain);
    PicPreBox->setObjectName(QStringLiteral("PicPreBox"));
    PicPreBox->resize(kPreBoxSize);
    PicPreBox->setAutoFillBackground(true);
    QPalette pal = PicPreBox->palette();
    pal.setColor(QPalette::Window, QColor(10, 10, 10));
    PicPreBox->setPalette(pal);
    PicPreBox->installEventFilter(this);
    PicPrePlay = new PictureBox(PicPreBox);
    PicPrePlay->setObjectName(QStringLiteral("PicPrePlay"));
    PicPrePlay->SetBackColor(Qt::black);
    // The picture stays zero-sized until PlacePreviewPicture knows the preview size.
    PicPrePlay->resize(0, 0);
    PicPrePlay->installEventFilter(this);
    ProgressBarPre = new QProgressBar(PicPreBox);
    ProgressBarPre->setObjectName(QStringLiteral("ProgressBarPre"));
    ProgressBarPre->setGeometry(kProgressPlace);
    ProgressBarPre->setTextVisible(false);
    ProgressBarPre->setRange(0, 1);  // a range of one value would show the busy indicator
    CmdPreShow = new QPushButton(QStringLiteral("v"), PicPlayMain);
    CmdPreShow->setObjectName(QStringLiteral("CmdPreShow"));
    CmdPreShow->resize(kPreShowSize);
    CmdPreShow->setFont(QFont(QStringLiteral("Arial Black"), 9));
    CmdPreShow->setFocusPolicy(Qt::NoFocus);
    // Escape clicks the show button, which hides or shows the preview box.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, CmdPreShow, &QPushButton::click);
}

void FrmAniMain::ConnectPlayControls()
{
    connect(CmdPreShow, &QPushButton::clicked, this, &FrmAniMain::CmdPreShow_Click);
    connect(ChkPlayBlue, &QCheckBox::clicked, this,
            [](bool ticked) { PlayData().LayerBlend = ticked ? -1 : 0; });
    connect(ChkDoubSpeedPlay, &QCheckBox::clicked, this, &FrmAniMain::ChkDoubSpeedPlay_Click);
    connect(CmbZenSpeed, &QComboBox::activated, this, &FrmAniMain::CmbZenSpeed_Click);
    connect(SlidAniPlay, &QSlider::sliderPressed, this, &FrmAniMain::SlidAniPlay_MouseDown);
    // Every value change is written to PlayPos, including the ones zlPlay_ZenChange makes.
    connect(SlidAniPlay, &QSlider::valueChanged, this, [](int v) { PlayPos() = v; });
    // A press pauses the show through SlidAniPlay_MouseDown, and the release clears the pause.
    connect(SlidAniPlay, &QSlider::sliderReleased, this, [this] {
        if (zlPlay)
            zlPlay->Pause = false;
    });
}

// ---- zoom

void FrmAniMain::FitToPlayArea()
{
    // With no fit the zoom is left alone, but the preview box is still placed. With a fit, a zoom
    // already set is kept, and only a zoom of 0 takes the fit-to-page value.
    const std::optional<int32_t> fit = AniMainZoom::FitZoom(PicPlayMain->width(), PicPlayMain->height(),
                                                            aniMainDraw_.PageWidth(), aniMainDraw_.PageHeight());
    if (fit) {
        FitZoom = *fit;
        ApplyZoom(AniZoom() != 0 ? AniZoom() : AniMainZoom::FitToPageZoom(FitZoom));
    }
    PlacePreviewBox();
}

void FrmAniMain::ApplyZoom(int32_t z)
{
    z = AniMainZoom::Limit(z, FitZoom);
    Canvas& c = aniMainDraw_;
    // Redraw stays off while the canvas changes size, so it refreshes once at the end.
    c.SetRedraw(false);
    c.SetZoom(z);
    // A running show ends, and the buttons say so.
    if (zlPlay && zlPlay->IsPlaying()) {
        zlPlay->StopPlay();
        SetPlayButtons(false, false, true);
    }
    // The picture is the page scaled by the percentage and truncated: at 50, a page of 801 by 600
    // gives 400 by 300.
    const float w = static_cast<float>(z) * static_cast<float>(c.PageWidth()) / 100.0f;
    const float h = static_cast<float>(z) * static_cast<float>(c.PageHeight()) / 100.0f;
    const int iw = static_cast<int>(w);
    const int ih = static_cast<int>(h);
    c.SetWidth(iw);
    c.SetHeight(ih);
    c.SetNewPageSwitch(false);
    zlAni_Page.SetOriginX(1);
    zlAni_Page.SetOriginY(1);
    zlAni_Window.SetScrollX(1);
    zlAni_Window.SetScrollY(1);
    PicPlay->resize(iw, ih);
    c.SetRedraw(true);
    c.Refresh();
    // Only a real change clears and repaints the picture and sets IsZoomChange, which makes
    // CaptureIfStale and PlayAnimation take the bitmaps again.
    if (z != AniZoom()) {
        PicPlay->Cls();
        c.PaintToDC(PicPlay->Image());
        PicPlay->Update();
        if (zlLoadPlaydata)
            zlLoadPlaydata->IsZoomChange = true;
    }
    AniZoom() = z;
    // The picture is centred in the play area: 400 wide in 600 gives a left of 100, and a picture
    // wider than the area gets a negative left.
    const int left = (PicPlayMain->width() - iw) / 2;
    const int top = (PicPlayMain->height() - ih) / 2;
    c.SetLeft(left);
    c.SetTop(top);
    PicPlay->move(left, top);
}

// ---- the show

void FrmAniMain::TbrAni_ButtonClick(const QString& key)
{
    if (key == QLatin1String("FitToPage"))
        ApplyZoom(AniMainZoom::FitToPageZoom(FitZoom));
    else if (key == QLatin1String("ZoomIn"))
        ApplyZoom(static_cast<int32_t>(aniMainDraw_.Zoom()) + AniMainZoom::kStep);
    else if (key == QLatin1String("ZoomOut"))
        ApplyZoom(static_cast<int32_t>(aniMainDraw_.Zoom()) - AniMainZoom::kStep);
    else if (key == QLatin1String("Play"))
        PlayAnimation();
    else if (key == QLatin1String("Pause"))
        PauseAnimation();
    else if (key == QLatin1String("Stop"))
        StopAnimation();
}

void FrmAniMain::SetPlayButtons(bool play, bool pause, bool stop)
{
    Button(QStringLiteral("Play"))->setChecked(play);
    Button(QStringLiteral("Pause"))->setChecked(pause);
    Button(QStringLiteral("Stop"))->setChecked(stop);
}

void FrmAniMain::PlayAnimation()
{
    // When there are no frames, a running player keeps its buttons, and an idle one shows Stop
    // pressed.
    if (!zlPlay || MainData().TotalZhen == 0) {
        // Nothing to play: the button does not stay pressed.
        if (zlPlay && !zlPlay->IsPlaying())
            SetPlayButtons(false, false, true);
        return;
    }
    // The preview stops first. The bitmaps are taken again after a zoom change, and the slider,
    // buttons, colours and flow zoom are set before the show starts.
    StopClipPreview();
    if (zlLoadPlaydata->IsZoomChange)
        zlLoadPlaydata->LoadBmpData(aniMainDraw_, PicPlay->size());
    SlidAniPlay->setMaximum(MainData().TotalZhen);
    SetPlayButtons(true, false, false);
    LoadFrameColours();
    zlPlay->FlowZoom = static_cast<int32_t>(aniMainDraw_.Zoom());
    // A click while already playing only sets the buttons and options; the show is not restarted.
    if (!zlPlay->IsPlaying())
        zlPlay->Play(*PicPlay);
}

void FrmAniMain::StopAnimation()
{
    // The still page is drawn again only when a show was running; the slider and play position go
    // back to 0 in every case.
    if (zlPlay && zlPlay->IsPlaying()) {
        zlPlay->StopPlay();
        ShowBmp();
    }
    SetPlayButtons(false, false, true);
    SlidAniPlay->setValue(0);
    PlayPos() = 0;
}

void FrmAniMain::PauseAnimation()
{
    if (!zlPlay)
        return;
    // Acts as a toggle: a paused or idle player is unpaused and the button released, while a
    // running one is paused.
    if (!zlPlay->IsPlaying() || zlPlay->Pause) {
        zlPlay->Pause = false;
        Button(QStringLiteral("Pause"))->setChecked(false);
    } else {
        Button(QStringLiteral("Pause"))->setChecked(true);
        zlPlay->Pause = true;
    }
}

void FrmAniMain::zlPlay_ZenChange(int32_t Zen)
{
    // Setting the slider also writes PlayPos through its valueChanged handler. The label reads,
    // for example, 12帧/300帧.
    SlidAniPlay->setValue(Zen);
    LabZen->setText(QString::number(Zen) + QStringLiteral("帧/") + QString::number(MainData().TotalZhen)
                    + QStringLiteral("帧"));
}

void FrmAniMain::zlPlay_ZenSpeed(int32_t Speed)
{
    LabZenSpeed->setText(QStringLiteral("实测速度:") + QString::number(Speed) + QStringLiteral("帧/秒"));
}

void FrmAniMain::SlidAniPlay_MouseDown()
{
    const int32_t total = MainData().TotalZhen;
    // A slider maximum that differs from a non-zero total is refreshed by recounting through
    // SumMainTotalZhen, and then the show pauses; the release clears the pause.
    if (SlidAniPlay->maximum() != total && total != 0 && zlAniDesign) {
        zlAniDesign->SumMainTotalZhen();
        SlidAniPlay->setMaximum(MainData().TotalZhen);
    }
    if (zlPlay)
        zlPlay->Pause = true;
}

// ---- play options

void FrmAniMain::ChkDoubSpeedPlay_Click(bool ticked)
{
    if (!zlPlay)
        return;
    // Unticking goes back to single steps without asking. Ticking asks first, and Cancel unticks
    // the box again.
    if (!ticked) {
        zlPlay->nStep = 1;
        return;
    }
    const QString text = QStringLiteral("注意:使用倍速播放会降低播放效果,如果实测速度") + QStringLiteral("\n\r")
        + QStringLiteral("达不到所选择的速度时建议使用。");
    if (MsgBox(text, Prompts::Ok | Prompts::Cancel, Prompts::Icon::Information) == Prompts::Ok) {
        zlPlay->nStep = 2;
    } else {
        zlPlay->nStep = 1;
        ChkDoubSpeedPlay->setChecked(false);
    }
}

void FrmAniMain::CmbZenSpeed_Click(int index)
{
    int32_t i = index;
    SetPlaySpeed(i);
    AniDesign().isChange = true;  // the speed is saved with the project
    FocusWheel();
}

void FrmAniMain::NoWaitBetweenFrames()
{
    // A period of 0 is also the preview timer's interval, so its ticks come as often as the event
    // loop allows.
    FramePeriodMs() = 0;
}

// ---- segment preview

void FrmAniMain::StartClipPreview()
{
    // Stopping first makes a new press restart the preview from its first frame.
    TimePrePlay.stop();
    if (!zlLoadPlaydata)
        return;
    // With no preview size there is no preview, and the picture is not cleared.
    if (!PlacePreviewPicture())
        return;
    zlLoadPlaydata->ClsPreBitMap();
    const AniCursor cur = CurrentAni();
    if (cur.CurrentZu == 0 || cur.CurrentAniPos == 0 || !zlAniDesign)
        return;
    // The preview draws the frame colours of the play data: built again when
    // the segments may have changed since (an editor's work, a command).
    if (coloursGeneration_ != Rows.Generation)
        LoadFrameColours();
    // GetULzen fills PreviewZhen and PreviewEndZhen, the frames the timer steps from and up to.
    zlAniDesign->GetULzen(cur.CurrentZu, cur.CurrentAniPos, PreviewZhen, PreviewEndZhen);
    const int32_t total = MainData().TotalZhen;
    ProgressBarPre->setMinimum(0);
    // The value is brought within the new maximum before that maximum is set.
    ProgressBarPre->setValue(std::min(ProgressBarPre->value(), total));
    ProgressBarPre->setMaximum(std::max(total, 0));
    // A segment of one frame or none (a flow strip's) still gets a range of
    // two values: a bar whose minimum is its maximum shows the busy
    // indicator, running on after the preview.
    ProgressBarPre->setRange(PreviewZhen, std::max(PreviewZhen + 1, PreviewEndZhen));
    // A negative frame period is taken as 0.
    TimePrePlay.setInterval(std::max(FramePeriodMs(), 0));
    TimePrePlay.start();
}

void FrmAniMain::TimePrePlay_Timer()
{
    if (CurrentAniPos() == 0 || PicPreBox->isHidden() || !zlLoadPlaydata) {
        StopClipPreview();
        return;
    }
    // Each tick draws one frame and moves on. For frames 10 to 12, the ticks draw 10, 11 and 12,
    // and the third tick stops the preview.
    zlLoadPlaydata->PrePlay(*PicPrePlay, CurrentZu(), PreviewZhen);
    ++PreviewZhen;
    if (PreviewZhen > PreviewEndZhen)
        StopClipPreview();
    else
        ProgressBarPre->setValue(PreviewZhen);
}

void FrmAniMain::StopClipPreview()
{
    TimePrePlay.stop();
    if (!zlLoadPlaydata)
        return;
    zlLoadPlaydata->ClsPreBitMap();
    // Frame 0 of the group is drawn as the still, but only when the preview has a size and a group
    // is current.
    if (zlLoadPlaydata->PreWidth != 0 && zlLoadPlaydata->PreHeight != 0 && CurrentZu() != 0)
        zlLoadPlaydata->PrePlay(*PicPrePlay, CurrentZu(), 0);
    ProgressBarPre->setValue(ProgressBarPre->minimum());
}

void FrmAniMain::ShowPreviewStill()
{
    // What the box showed was drawn from the capture before.
    PicPrePlay->Cls();
    if (!zlLoadPlaydata)
        return;
    // The picture is placed for the new size before the still is drawn.
    PlacePreviewPicture();
    StopClipPreview();
}

bool FrmAniMain::PlacePreviewPicture()
{
    const int32_t pw = zlLoadPlaydata->PreWidth;
    const int32_t ph = zlLoadPlaydata->PreHeight;
    if (pw == 0 || ph == 0)
        return false;
    // The picture is centred: a 100 by 80 preview in the 126 by 122 box sits at 13, 21.
    PicPrePlay->setGeometry((PicPreBox->width() - pw) / 2, (PicPreBox->height() - ph) / 2, pw, ph);
    return true;
}

void FrmAniMain::CmdPreShow_Click()
{
    // The button shows v while the box is shown and ^ while it is hidden; a hidden box stops a
    // running preview at its next tick.
    const bool show = PicPreBox->isHidden();
    PicPreBox->setVisible(show);
    CmdPreShow->setText(show ? QStringLiteral("v") : QStringLiteral("^"));
    FocusWheel();
}
