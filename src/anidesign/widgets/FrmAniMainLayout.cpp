// Layout of the animation workspace: the areas from the window's size, the
// lower panel's inside, the preview box's corner, and the splitter.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "anidesign/AniMainLayout.h"
#include "anidesign/widgets/AniListBox.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "player/widgets/PictureBox.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

// Tool row, then the three status labels side by side.
constexpr int kInfoWidthShare = 2;  // the info label takes two shares, the counters one each

// Splits the bar into four shares: the frame and speed labels get one share each, and the info
// label gets the rest, including any remainder. For example, width 803 gives share 200, info 403,
// frame label at x 403, and speed at x 603 with width 200. Each label is inset one pixel at top
// and bottom.
void PlaceStatusLabels(QWidget* bar, QLabel* info, QLabel* zen, QLabel* speed)
{
    const int w = bar->width();
    const int share = w / (kInfoWidthShare + 2);
    const int infoWidth = w - 2 * share;
    info->setGeometry(0, 1, std::max(infoWidth, 0), bar->height() - 2);
    zen->setGeometry(infoWidth, 1, share, bar->height() - 2);
    speed->setGeometry(infoWidth + share, 1, w - infoWidth - share, bar->height() - 2);
}

}  // namespace

void FrmAniMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    LayoutWindow();
}

// Places the status bar, play area, splitter and panel from AniMainLayout for the central widget's
// size and the current PanelHeight. An area reported invalid keeps its old geometry. The method
// ends by fitting the zoom to the play area.
void FrmAniMain::LayoutWindow()
{
    QWidget* client = centralWidget();
    const AniMainLayout::WindowPlaces p =
        AniMainLayout::LayoutWindow(client->width(), client->height(), PanelHeight);
    PicBottom->setGeometry(p.status);
    PlaceStatusLabels(PicBottom, LabAniInfo, LabZen, LabZenSpeed);
    if (p.playValid) {
        PicPlayMain->setGeometry(p.playArea);
        PicAdjust->setGeometry(p.splitter);
        PicAdjShow->setGeometry(p.splitter);
    }
    if (p.panelValid)
        PicAniMain->setGeometry(p.panel);
    // The children follow through their resize events; a size that did not
    // change raises none, so the inside is placed here as well.
    LayoutPanel();
    FitToPlayArea();
}

void FrmAniMain::LayoutPanel()
{
    const AniMainLayout::PanelPlaces p =
        AniMainLayout::LayoutPanel(PicAniMain->width(), PicAniMain->height(), ZuRowsModel::HeaderWidth,
                                   VScroll->sizeHint().width(), HScroll->sizeHint().height());
    PicTools->setGeometry(p.tools);
    if (!p.listsValid)
        return;
    PicZuList->setGeometry(p.zuList);
    PicAniList->setGeometry(p.aniList);
    VScroll->setGeometry(p.vScroll);
    HScroll->setGeometry(p.hScroll);
}

// Pins the preview box and its button to the play area's bottom-left corner, then raises both
// above the play picture.
void FrmAniMain::PlacePreviewBox()
{
    const int h = PicPlayMain->height();
    PicPreBox->move(0, h - PicPreBox->height());
    CmdPreShow->move(0, h - CmdPreShow->height());
    PicPreBox->raise();
    CmdPreShow->raise();
}

bool FrmAniMain::eventFilter(QObject* watched, QEvent* e)
{
    // Resize events are never consumed, so the watched widgets still handle them.
    if (e->type() == QEvent::Resize) {
        if (watched == centralWidget())
            LayoutWindow();
        else if (watched == PicAniMain)
            LayoutPanel();
        else if (watched == PicPlayMain)
            FitToPlayArea();
        return false;
    }
    if (watched == PicAdjust || watched == PicAdjShow)
        return SplitterEvent(e);
    // A press on the preview rebuilds the frame colours before the press passes on.
    if (watched == PicPreBox || watched == PicPrePlay) {
        if (e->type() == QEvent::MouseButtonPress)
            LoadFrameColours();
        return false;
    }
    // The X key in the speed list calls NoWaitBetweenFrames and still reaches the list.
    if (watched == CmbZenSpeed && e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_X)
            NoWaitBetweenFrames();
        return false;
    }
    return QMainWindow::eventFilter(watched, e);
}

// A left press arms the drag. Moves while armed with the left button held show the ghost bar
// PicAdjShow at the cursor's client y. A release with the ghost shown turns its y into the new
// PanelHeight and lays the window out again. Every mouse press, move and release on the splitter
// is consumed.
bool FrmAniMain::SplitterEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        splitterDragging_ = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint inClient = centralWidget()->mapFromGlobal(m->globalPosition().toPoint());
        if (splitterDragging_ && (m->buttons() & Qt::LeftButton)) {
            PicAdjShow->move(0, inClient.y());
            PicAdjShow->show();
            PicAdjShow->raise();
        } else {
            // A move without an armed drag or the left button hides the ghost.
            PicAdjShow->hide();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!splitterDragging_)
            return true;
        splitterDragging_ = false;
        const bool shown = PicAdjShow->isVisible();
        PicAdjShow->hide();
        // A press and release with no move in between leaves PanelHeight unchanged.
        if (shown) {
            PanelHeight = AniMainLayout::PanelHeightAfterDrag(centralWidget()->height(), PicAdjShow->y());
            LayoutWindow();
        }
        return true;
    }
    default:
        return false;
    }
}
