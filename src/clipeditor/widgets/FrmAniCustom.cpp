// The clip editor's opening, activation, closing and layout.
#include "clipeditor/widgets/FrmAniCustom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "anidesign/AniEditModel.h"
#include "clipeditor/ClipGridRules.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "player/EditPreviewFlag.h"
#include "player/PlayerClock.h"
#include "player/zlAniEditPlayClass.h"

namespace {

// The QPointer clears itself when the window is deleted, so Instance returns null afterwards
// instead of a dangling pointer.
QPointer<FrmAniCustom>& TheInstance()
{
    static QPointer<FrmAniCustom> instance;
    return instance;
}

// The window's place in twips of the main window: its width less 200, 50
// from the left, half its height, 100 above its middle.
constexpr double kTwipsPerPixel = 15;
constexpr double kWidthLessTwips = 200;
constexpr double kLeftTwips = 50;
constexpr double kAboveMiddleTwips = 100;
// Heights of the top strips and width of the frame-ruler panel (twips / 15).
constexpr int kLampRulerHeight = 18;

// Converts twips to pixels at 15 per pixel; for example, 200 twips gives 13.33, which rounds to
// 13, and 100 twips gives 6.67, which rounds to 7.
int Px(double twips)
{
    return RoundHalfEven(twips / kTwipsPerPixel);
}

const QString kApplyQuestion = QStringLiteral("动画片断内容已改变,是否应用改变?");

}  // namespace

// BuildFileCommands looks up "mnuSaveCustom", "mnuSaveTemplate" and the toolbar's "Save" through
// Action, so it must run after BuildMenus and BuildToolbar.
FrmAniCustom::FrmAniCustom(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmAniCustom"));
    setWindowTitle(QStringLiteral("自定义动画片断编辑"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildMenus();
    layout->setMenuBar(MenuBar);
    BuildToolbar();
    BuildTopStrip();
    BuildBody();
    WireDocument();
    BuildPreview();
    BuildStepFill();
    BuildFileCommands();
}

FrmAniCustom::~FrmAniCustom()
{
    // A preview that still plays ends with its window: the steppers drop
    // their pending calls before their clocks go.
    if (PreviewOn())
        PreviewRunning() = false;
    repeat_.reset();
    preview_.reset();
}

FrmAniCustom* FrmAniCustom::Instance()
{
    return TheInstance();
}

// Deleting null is a no-op, so this is harmless when no instance exists.
void FrmAniCustom::Release()
{
    delete TheInstance().data();
}

// Reuses the single instance. Reparenting passes the current window flags because setParent
// without them would reset the flags. A failed Load returns null before the window is placed.
FrmAniCustom* FrmAniCustom::Prepare(QWidget* owner, zlAniDesignClass* store)
{
    QPointer<FrmAniCustom>& w = TheInstance();
    if (!w)
        w = new FrmAniCustom(owner);
    else if (w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    if (!w->Load(store))
        return nullptr;
    w->Place(owner);
    return w;
}

FrmAniCustom* FrmAniCustom::Open(QWidget* owner, zlAniDesignClass* store)
{
    FrmAniCustom* w = Prepare(owner, store);
    if (!w)
        return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void FrmAniCustom::ShowModal(QWidget* owner, zlAniDesignClass* store)
{
    FrmAniCustom* w = Prepare(owner, store);
    if (!w)
        return;
    w->exec();
}

// The per-opening state is cleared before the document opens. The grid stays disabled until
// Activate finds the document ready.
bool FrmAniCustom::Load(zlAniDesignClass* store)
{
    store_ = store;
    closing_ = false;
    carrying_ = false;
    selectionShown_ = false;
    hoverLamp_ = hoverFrame_ = 0;
    wheelAngle_ = 0;
    // The effect editor's preview plays in the same picture: it stops.
    AniEditor().StopPreview();
    AniEditPlay().MakeHdc();
    PicTable->setEnabled(false);
    if (!Doc.Open())
        return false;
    ResetControls();
    // Qt clamps -1 to each bar's minimum, which scrolls back to the start.
    HScr->setValue(-1);
    VScr->setValue(-1);
    SyncTool();
    LayoutControls();
    return true;
}

void FrmAniCustom::ResetControls()
{
    // The channel controls are enabled only for channel 0, the three-colour clip.
    const bool rgb = Doc.State.Channels == 0;
    CmbCannels->setEnabled(rgb);
    PicCannels->setEnabled(rgb);
    CmbPenLevel->setEditText(QStringLiteral("32级渐变笔"));
    CmbPenMode->setCurrentIndex(0);
    CmbZoom->setEditText(ClipGridRules::DefaultZoom());
    Action(QStringLiteral("mnuPreView"))->setChecked(true);
    // The trim item works only when start-up has set AskTrimEnds.
    Action(QStringLiteral("mnuDelAniFirstEndZen"))->setEnabled(AskTrimEnds.IsSet());
    StaPanel1->clear();
    ResetStepFillControls();
}

// For a 1280 x 800 main window: the width is max(400, 1280 - 13) = 1267, the height is 400, the
// left is 3 past main's left, and the top is 400 - 7 = 393 below main's top.
void FrmAniCustom::Place(QWidget* owner)
{
    QRect main;
    if (owner && owner->window())
        main = owner->window()->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        main = s->availableGeometry();
    else
        main = QRect(0, 0, 1024, 768);
    const int w = std::max(400, main.width() - Px(kWidthLessTwips));
    const int h = std::max(300, main.height() / 2);
    resize(w, h);
    move(main.left() + Px(kLeftTwips), main.top() + main.height() / 2 - Px(kAboveMiddleTwips));
}

// Runs on every show and activation, and does nothing until the document reports EditorReady.
void FrmAniCustom::Activate()
{
    if (!Doc.State.EditorReady)
        return;
    SetChannel(Doc.State.Channels);
    PlaceFrameMarker();
    PicTable->setEnabled(true);
    FocusGrid();
}

void FrmAniCustom::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Activated once shown, whether or not the platform reports it.
    Activate();
}

bool FrmAniCustom::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible())
        Activate();
    if (e->type() == QEvent::WindowDeactivate) {
        CarryLost();
        // A step button held while the window lost the pointer never sees
        // its release: the repeat ends here.
        if (repeat_)
            repeat_->Release();
    }
    return QDialog::event(e);
}

// Falls back to AniDesign() when no store was given or the QPointer was cleared by the store's
// deletion.
zlAniDesignClass& FrmAniCustom::Store() const
{
    return store_ ? *store_ : AniDesign();
}

void FrmAniCustom::Apply()
{
    Doc.Apply(Store());
}

// Yes applies and closes, No closes without applying, and Cancel or a dismissed box keeps the
// window open.
bool FrmAniCustom::QueryUnload()
{
    if (!Doc.State.Change)
        return true;
    switch (MsgBox(kApplyQuestion, Prompts::Yes | Prompts::No | Prompts::Cancel, Prompts::Icon::Information)) {
    case Prompts::Yes:
        Apply();
        return true;
    case Prompts::No:
        return true;
    default:
        return false;
    }
}

void FrmAniCustom::closeEvent(QCloseEvent* e)
{
    // Closing while the clip plays only stops the preview.
    if (PreviewOn() || shrunk_) {
        e->ignore();
        StopPreview();
        return;
    }
    repeat_->Release();
    // closing_ is set around done() so that a close request arriving meanwhile is ignored.
    if (closing_ || !QueryUnload()) {
        e->ignore();
        return;
    }
    closing_ = true;
    PicTable->unsetCursor();
    CarryLost();
    e->accept();
    // Ends exec with Rejected, whether or not the changes were applied.
    QDialog::done(QDialog::Rejected);
    closing_ = false;
}

// Routes Esc through close(), so the apply question and the preview check run; QDialog's own
// reject would call done() and skip closeEvent.
void FrmAniCustom::reject()
{
    close();
}

// Example with PicDesMain at 600 x 400 and 16-pixel bars: the lamp ruler is 582 x 18, the grid
// starts at y 19 and is 364 high, and the frame ruler sits one pixel below the grid's top. The
// redraws follow because resizing the ClipPictures cleared their images, and the scroll ranges
// depend on the new grid size.
void FrmAniCustom::LayoutControls()
{
    // While a preview plays the window keeps its top strip only.
    if (!Doc.State.EditorReady || shrunk_)
        return;
    QWidget* body = PicList->parentWidget();
    PicList->setGeometry(0, 0, PicList->width(), body->height());
    PicDesMain->setGeometry(PicList->width(), 0, std::max(1, body->width() - PicList->width()), body->height());
    const int vw = VScr->sizeHint().width();
    const int hh = HScr->sizeHint().height();
    PicSnpList->setGeometry(1, 0, std::max(1, PicDesMain->width() - 2 - vw), kLampRulerHeight);
    const int tableTop = PicSnpList->height() + 1;
    PicTable->setGeometry(1, tableTop, PicSnpList->width(), std::max(1, PicDesMain->height() - tableTop - 1 - hh));
    PicZenList->setGeometry(2, PicTable->y() + 1, std::max(1, PicList->width() - 2), PicTable->height());
    VScr->setGeometry(PicDesMain->width() - vw, PicTable->y(), vw, PicTable->height());
    HScr->setGeometry(1, PicDesMain->height() - hh, PicTable->width(), hh);
    Doc.DrawTemplatePic();
    DrawGridAndRulers();
    PaintCells();
    SetScrollRanges();
    PlaceDivisionLines();
}
