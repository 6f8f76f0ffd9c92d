// The group rows and the segment grid of the animation workspace: building
// and painting, the mouse table, scrolling and the status text.
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

#include "anidesign/widgets/AniListBox.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "foundation/Cp936.h"
#include "player/widgets/PictureBox.h"
#include "player/zlLoadPlayDataClass.h"

// Both lists send their wheel steps to ScrollRows, so the one vertical bar moves them together. A
// resize of either list recomputes both bar ranges before the resized list repaints. The vertical
// maximum comes from the group list's height and the horizontal one from the segment list's width.
void FrmAniMain::ConnectLists()
{
    connect(PicZuList, &AniListBox::MouseDown, this, &FrmAniMain::ZuListMouseDown);
    connect(PicZuList, &AniListBox::MouseMove, this, &FrmAniMain::ZuListMouseMove);
    connect(PicZuList, &AniListBox::MouseUp, this, &FrmAniMain::ZuListMouseUp);
    connect(PicZuList, &AniListBox::DblClick, this, &FrmAniMain::ZuListDblClick);
    connect(PicAniList, &AniListBox::MouseDown, this, &FrmAniMain::AniListMouseDown);
    // Moving over the segment list sets no cursor or tooltip; it only gives the wheel focus back.
    connect(PicAniList, &AniListBox::MouseMove, this, [this](QPointF) { FocusWheel(); });
    connect(PicAniList, &AniListBox::MouseUp, this, &FrmAniMain::AniListMouseUp);
    connect(PicAniList, &AniListBox::DblClick, this, &FrmAniMain::AniListDblClick);
    for (AniListBox* list : {PicZuList, PicAniList}) {
        connect(list, &AniListBox::ScrollRows, this, &FrmAniMain::ScrollRows);
        connect(list, &AniListBox::Resized, this, [this, list] {
            UpdateScrollRanges();
            list->update();
        });
    }
    connect(VScroll, &QScrollBar::valueChanged, this, &FrmAniMain::VScroll_Change);
    connect(HScroll, &QScrollBar::valueChanged, this, &FrmAniMain::HScroll_Change);
}

// The segment cells are built after the group rows, and both lists are repainted only once the
// model has been rebuilt.
void FrmAniMain::LoadZuAndAniData()
{
    Rows.BuildZuRows();
    Rows.BuildClipCells();
    DrawZuList();
    DrawClipGrid();
}

void FrmAniMain::DrawZuList()
{
    // update() only schedules a repaint, so several calls within one event end in a single paint.
    PicZuList->update();
}

void FrmAniMain::DrawClipGrid()
{
    PicAniList->update();
}

void FrmAniMain::UpdateScrollRanges()
{
    // Without zlAniDesign the horizontal bar keeps its previous maximum.
    VScroll->setMaximum(Rows.VerticalMax(PicZuList->height()));
    if (zlAniDesign)
        HScroll->setMaximum(Rows.HorizontalMax(*zlAniDesign, PicAniList->width()));
}

void FrmAniMain::ShowClipInfo()
{
    // When ClipInfo gives nothing, the label keeps its old text; the edit menu is brought up to
    // date either way.
    if (const std::optional<QString> text = Rows.ClipInfo())
        LabAniInfo->setText(*text);
    UpdateEditMenu();  // the shortcuts follow the selection
}

void FrmAniMain::RefreshZuTypes()
{
    Rows.RefreshZuTypes();
}

void FrmAniMain::LoadFrameColours()
{
    if (!zlLoadPlaydata)
        return;
    zlLoadPlaydata->LoadAniPlayData();
    // Records the model generation these colours were built from. StartClipPreview compares it
    // with Rows.Generation to rebuild them after the segments change. Without play data the record
    // stays as it was.
    coloursGeneration_ = Rows.Generation;
}

void FrmAniMain::CaptureIfStale()
{
    // This acts only after a zoom change: the bitmaps are taken again at the picture's current
    // size, then the page and the preview still are redrawn from them.
    if (!zlLoadPlaydata || !zlLoadPlaydata->IsZoomChange)
        return;
    zlLoadPlaydata->LoadBmpData(aniMainDraw_, PicPlay->size());
    ShowBmp();
    ShowPreviewStill();
}

void FrmAniMain::ZuListMouseDown(Qt::MouseButton, QPointF pos)
{
    // The eye toggle is tested at the press point first; the group under the point is selected
    // whether or not an eye was hit.
    if (Rows.ToggleEye(pos.x(), pos.y()))
        ShowBmp();
    Rows.SelectZuAt(pos.x(), pos.y());
    DrawZuList();
    DrawClipGrid();
    // The press point is kept for the double-click handlers, which test LastMouseY and not a
    // position of their own.
    LastMouseX = static_cast<float>(pos.x());
    LastMouseY = static_cast<float>(pos.y());
    StopAnimation();
    StopClipPreview();
    // The flag is tested here so that the frame colours are rebuilt only after a zoom change;
    // CaptureIfStale tests it again itself.
    if (zlLoadPlaydata && zlLoadPlaydata->IsZoomChange) {
        CaptureIfStale();
        LoadFrameColours();
    }
    ShowClipInfo();
}

void FrmAniMain::AniListMouseDown(Qt::MouseButton, QPointF pos)
{
    if (Rows.SelectCellAt(pos.x(), pos.y()))
        ShowBmp();
    DrawZuList();
    DrawClipGrid();
    LastMouseX = static_cast<float>(pos.x());
    LastMouseY = static_cast<float>(pos.y());
    StopAnimation();
    CaptureIfStale();
    ShowClipInfo();
    // The preview starts last, once the show is stopped and the selection and bitmaps are current.
    StartClipPreview();
}

void FrmAniMain::ZuListMouseMove(QPointF pos)
{
    const int32_t r = Rows.RowAt(pos.y());
    // A row of 0 gets the plain arrow and no tooltip; any other row shows its name through
    // Cp936::Decode.
    if (r != 0) {
        PicZuList->setCursor(Qt::PointingHandCursor);
        PicZuList->setToolTip(Cp936::Decode(Rows.ZuRows(r).Name));
    } else {
        PicZuList->setCursor(Qt::ArrowCursor);
        PicZuList->setToolTip(QString());
    }
    FocusWheel();
}

void FrmAniMain::ZuListMouseUp(Qt::MouseButton b, QPointF pos, QPoint global)
{
    // Unlike the segment list, the group list offers the menu only while the window is enabled.
    if (b == Qt::RightButton && Rows.RowAt(pos.y()) != 0 && isEnabled())
        mnuEdit->popup(global);
}

void FrmAniMain::AniListMouseUp(Qt::MouseButton b, QPointF pos, QPoint global)
{
    if (b == Qt::RightButton && Rows.RowAt(pos.y()) != 0)
        mnuEdit->popup(global);
}

void FrmAniMain::ZuListDblClick()
{
    // A double-click on a group row always edits with true.
    if (Rows.RowAt(LastMouseY) != 0)
        EditClip(true);
}

void FrmAniMain::AniListDblClick()
{
    // On the segment list, true is passed only when no segment position is current.
    if (Rows.RowAt(LastMouseY) != 0)
        EditClip(CurrentAniPos() == 0);
}

void FrmAniMain::ScrollRows(int delta)
{
    // The value is clamped to the bar's range: at value 3, a delta of -5 gives 0.
    VScroll->setValue(std::clamp(VScroll->value() + delta, 0, VScroll->maximum()));
}

void FrmAniMain::VScroll_Change()
{
    // Both lists get the same top, so a group row and its segment cells stay level. For example, a
    // bar value of 2 puts the top two row heights down, less the margin.
    const double top = VScroll->value() * ZuRowsModel::RowHeight - ZuRowsModel::Margin;
    PicZuList->SetScale(0, top);
    PicAniList->SetScale(PicAniList->ScaleLeft(), top);
    FocusWheel();
}

void FrmAniMain::HScroll_Change()
{
    // Only the segment list scrolls sideways; the group list keeps a left of 0.
    PicAniList->SetScale(HScroll->value() * ZuRowsModel::CellWidth - ZuRowsModel::Margin, PicAniList->ScaleTop());
    FocusWheel();
}
