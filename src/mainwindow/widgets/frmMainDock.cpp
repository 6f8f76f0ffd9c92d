// The tool dock on the right edge: its tabs and close button, the group
// tree's panel, the copy panel (start point, spacing, rotation, the copy
// and mirror buttons) and the cut panel (the cutting outline and the cut).
// The copy and cutting tools themselves are reached through hooks.
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "canvas/Canvas.h"
#include "foundation/Numeric.h"
#include "core/widgets/UpDown.h"
#include "core/widgets/zlButton.h"
#include "mainwindow/DockRules.h"
#include "mainwindow/widgets/ToolDock.h"
#include "mainwindow/ToolIcons.h"
#include "mainwindow/widgets/frmMain.h"
#include "core/zlToolsClass.h"

namespace {

// The group tree's toolbar keys, in button order. Each key picks the icon, forms the action's
// object name and data, and is passed back to Toolbar1_ButtonClick.
const char* const kTreeButtons[] = {"EYEX", "EYE", "LOCK", "UNLOCK"};

// An image button with its caption centred.
zlButton* ImageButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new zlButton(parent);
    b->setObjectName(name);
    // The size is fixed at the size hint before the caption is placed, so the offsets below are
    // measured against the final size.
    b->setFixedSize(b->sizeHint());
    b->SetText(caption);
    const QFontMetrics fm(b->font());
    // Centring: offset = (button width − caption width) / 2, floored at 0. For example, a
    // 100-pixel button with a 60-pixel caption starts the text at 20. A caption wider than the
    // button starts at 0 rather than at a negative offset.
    b->SetTextLeft(std::max(0, (b->width() - fm.horizontalAdvance(caption)) / 2));
    b->SetTextTop(std::max(0, (b->height() - fm.height()) / 2));
    return b;
}

// A number box with its up-down control; the control steps the number the
// box holds.
void NumberBox(QWidget* parent, QLayout* into, QLineEdit*& box, UpDown*& ud, const char* boxName,
               const char* udName, const QString& start, int32_t lo, int32_t hi)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    box = new QLineEdit(start, parent);
    box->setObjectName(QString::fromLatin1(boxName));
    ud = new UpDown(parent);
    ud->setObjectName(QString::fromLatin1(udName));
    ud->SetRange(lo, hi);
    // The control starts at the leading integer of the start text, so both show the same number
    // from the outset.
    ud->SetValue(LeadingInt(start));
    QLineEdit* b = box;
    UpDown* u = ud;
    // On each press the control first takes up whatever the user typed. A step therefore starts
    // from the box's current text, not from the last stepped value.
    QObject::connect(ud, &UpDown::MouseDown, box, [b, u] { u->SetValue(LeadingInt(b->text())); });
    // Each step writes the control's new value back into the box as text. Both connections use the
    // box as context, so they end when the box is destroyed.
    QObject::connect(ud, &UpDown::Change, box, [b](int32_t v) { b->setText(QString::number(v)); });
    row->addWidget(box, 1);
    row->addWidget(ud);
    // The cast requires a box layout; both callers pass a QVBoxLayout.
    static_cast<QBoxLayout*>(into)->addLayout(row);
}

// The cut panel's icons: a pointer on an outline (select) and a crossed
// outline (delete).
QPixmap OutlineIcon(bool remove)
{
    // The icon is painted at twice the resolution with a device pixel ratio of 2. It is 40×40
    // device pixels but lays out as 20×20, and all coordinates below are in those 20×20 units.
    const qreal dpr = 2.0;
    QPixmap pm(QSize(20, 20) * dpr);
    pm.setDevicePixelRatio(dpr);
    // The transparent fill leaves only the strokes visible over the label's background.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 120), 1.4, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 3.5, 13, 11));
    if (remove) {
        p.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(18, 18));
        p.drawLine(QPointF(18, 11), QPointF(11, 18));
    } else {
        // A mouse pointer whose tip sits inside the dashed outline.
        const QPolygonF arrow{{10, 8}, {10, 19}, {12.5, 16.5}, {14.5, 20}, {16, 19.2}, {14, 15.8}, {17.5, 15.8}};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    }
    return pm;
}

// True only for a left-button release on w itself whose position is still inside w. A press
// dragged off the widget before release does not count, and a null w never matches.
bool LeftClickOn(QObject* watched, QEvent* e, const QWidget* w)
{
    if (!w || watched != w || e->type() != QEvent::MouseButtonRelease)
        return false;
    // The type check above guarantees this is a mouse event.
    auto* me = static_cast<QMouseEvent*>(e);
    return me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint());
}

} // namespace

// ---- building

void frmMain::BuildDock()
{
    // The dock is created at its closed width; DockLayout widens it when a tab opens.
    PicTool6 = new ToolDock(this);
    PicTool6->setFixedWidth(DockRules::WidthPixels(DockRules::kClosedTwips));
    // Panels and tabs 1 to 3 are copied into the arrays at the same indices; index 0 is not filled
    // here.
    for (int i = 1; i <= 3; ++i) {
        PicTools[static_cast<size_t>(i)] = PicTool6->Panel(i);
        ImgTools[static_cast<size_t>(i)] = PicTool6->Tab(i);
    }
    PicZD = PicTool6->CloseButton();

    // Panel 1: the tree's toolbar above the tree.
    auto* treeCol = new QVBoxLayout(PicTools[1]);
    treeCol->setContentsMargins(3, 0, 2, 2);
    treeCol->setSpacing(2);
    Toolbar1 = new QToolBar(PicTools[1]);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(18, 18));
    for (const char* k : kTreeButtons) {
        const QString key = QString::fromLatin1(k);
        QAction* a = Toolbar1->addAction(ToolIcons::ForKey(key), QString());
        a->setObjectName(QStringLiteral("Toolbar1_") + key);
        a->setData(key);
        // The tooltip is set empty on purpose, so the buttons show no tip.
        a->setToolTip(QString());
        // The key is captured by value, so each action reports its own key.
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    treeCol->addWidget(Toolbar1);
    TreeView1 = new QTreeWidget(PicTools[1]);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Stretch factor 1 gives the tree all the height the toolbar leaves.
    treeCol->addWidget(TreeView1, 1);

    BuildCopyPanel(PicTools[2]);
    BuildCutPanel(PicTools[3]);
}

void frmMain::BuildCopyPanel(QWidget* panel)
{
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(2, 2, 2, 2);
    col->setSpacing(3);

    auto* frame = new QGroupBox(QStringLiteral("起点位置"), panel);
    frame->setObjectName(QStringLiteral("FrameStartP"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setSpacing(2);
    // Three columns of three: index = 3 x column + row.
    for (int i = 0; i < 9; ++i) {
        auto* opt = new QRadioButton(frame);
        opt->setObjectName(QStringLiteral("OptStartP%1").arg(i));
        // Row i % 3 and column i / 3: for example, i = 5 lands in row 2, column 1.
        grid->addWidget(opt, i % 3, i / 3, Qt::AlignCenter);
        OptStartP[static_cast<size_t>(i)] = opt;
        connect(opt, &QRadioButton::clicked, this, [this, i] { OptStartP_Click(i); });
    }
    // setChecked does not emit clicked, so OptStartP_Click is not called and Tools().StartP keeps
    // its value.
    OptStartP[4]->setChecked(true);
    col->addWidget(frame);

    Label8 = new QLabel(QStringLiteral("复制间距(cm)"), panel);
    Label8->setObjectName(QStringLiteral("Label8"));
    col->addWidget(Label8);
    // The spacing box starts at 10, and its control steps within 0 to 100000.
    NumberBox(panel, col, TxtCopySpace, UdCopySpace, "TxtCopySpace", "UdCopySpace", QStringLiteral("10"), 0,
              100000);
    ChkStepReduce = new QCheckBox(QStringLiteral("元件尺寸递减"), panel);
    ChkStepReduce->setObjectName(QStringLiteral("ChkStepReduce"));
    col->addWidget(ChkStepReduce);

    // Captures panel and col by reference; it is only called while they are in scope.
    const auto copyButton = [&](int index, const char* caption) {
        zlButton* b = ImageButton(panel, QStringLiteral("ButtonCopy%1").arg(index), QString::fromUtf8(caption));
        ButtonCopy[static_cast<size_t>(index)] = b;
        connect(b, &zlButton::Click, this, [this, index] { ButtonCopy_Click(index); });
        col->addWidget(b, 0, Qt::AlignHCenter);
    };
    // Buttons are added in the order 0, 3, 2, 1. The index, not the position, is what
    // ButtonCopy_Click passes to StartAutoCopyHook.
    copyButton(0, "基线复制");
    ChkDBL = new QCheckBox(QStringLiteral("等比例缩小"), panel);
    ChkDBL->setObjectName(QStringLiteral("ChkDBL"));
    col->addWidget(ChkDBL);
    copyButton(3, "同心复制");

    Label3 = new QLabel(QStringLiteral("旋转角度"), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    col->addWidget(Label3);
    NumberBox(panel, col, TxtCopyRoto, UdCopyRoto, "TxtCopyRoto", "UdCopyRoto", QStringLiteral("5"), 0, 360);
    copyButton(2, "正向旋转");
    copyButton(1, "逆向旋转");

    col->addSpacing(4);
    // Entry 0 is a placeholder, so side 1 to 4 indexes the captions directly.
    const char* const mirrors[] = {"", "向左镜像", "向右镜像", "向上镜像", "向下镜像"};
    for (int side = 1; side <= 4; ++side) {
        zlButton* b = ImageButton(panel, QStringLiteral("ButtonJX%1").arg(side), QString::fromUtf8(mirrors[side]));
        ButtonJX[static_cast<size_t>(side)] = b;
        connect(b, &zlButton::Click, this, [this, side] { ButtonJX_Click(side); });
        col->addWidget(b, 0, Qt::AlignHCenter);
    }
    ChkIsOnlyMove = new QCheckBox(QStringLiteral("仅移动元件"), panel);
    ChkIsOnlyMove->setObjectName(QStringLiteral("ChkIsOnlyMove"));
    col->addWidget(ChkIsOnlyMove);
    col->addStretch(1);
}

void frmMain::BuildCutPanel(QWidget* panel)
{
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(2, 2, 2, 2);
    col->setSpacing(6);

    auto* frame = new QGroupBox(QStringLiteral("裁切轮廓"), panel);
    frame->setObjectName(QStringLiteral("FrameOutline"));
    auto* fl = new QVBoxLayout(frame);
    fl->setContentsMargins(4, 4, 4, 4);
    fl->setSpacing(3);
    // The outline's picture, stretched over a black plate.
    auto* plate = new QLabel(frame);
    plate->setObjectName(QStringLiteral("LabLK"));
    // Without auto-fill the black Window colour would not be painted behind the picture.
    plate->setAutoFillBackground(true);
    QPalette pal = plate->palette();
    pal.setColor(QPalette::Window, Qt::black);
    plate->setPalette(pal);
    plate->setFixedHeight(90);
    auto* plateLayout = new QVBoxLayout(plate);
    plateLayout->setContentsMargins(2, 2, 2, 2);
    ImgLK = new QLabel(plate);
    ImgLK->setObjectName(QStringLiteral("ImgLK"));
    // The outline's picture is stretched to fill the plate inside its 2-pixel margins, whatever
    // its own proportions.
    ImgLK->setScaledContents(true);
    ImgLK->setCursor(Qt::PointingHandCursor);
    plateLayout->addWidget(ImgLK);
    fl->addWidget(plate);
    auto* icons = new QHBoxLayout;
    icons->setContentsMargins(0, 0, 0, 0);
    const auto icon = [&](QLabel*& img, const char* name, const char* tip, bool remove) {
        img = new QLabel(frame);
        img->setObjectName(QString::fromLatin1(name));
        img->setPixmap(OutlineIcon(remove));
        img->setToolTip(QString::fromUtf8(tip));
        img->setCursor(Qt::PointingHandCursor);
        icons->addWidget(img);
    };
    // Image2 carries the pointer icon (select) and Image1 the crossed one (delete). DockEvent
    // handles clicks on both.
    icon(Image2, "Image2", "选择轮廓", false);
    icon(Image1, "Image1", "删除轮廓", true);
    icons->addStretch(1);
    fl->addLayout(icons);
    col->addWidget(frame);

    zlButton1 = ImageButton(panel, QStringLiteral("zlButton1"), QStringLiteral("设为轮廓"));
    col->addWidget(zlButton1, 0, Qt::AlignHCenter);
    CmdStartCut = new QPushButton(QStringLiteral("开始裁切"), panel);
    CmdStartCut->setObjectName(QStringLiteral("CmdStartCut"));
    // The cut button matches the image button's width, so the two line up.
    CmdStartCut->setFixedWidth(zlButton1->width());
    col->addWidget(CmdStartCut, 0, Qt::AlignHCenter);
    col->addStretch(1);
}

void frmMain::ConnectDock()
{
    connect(PicTool6, &ToolDock::TabClicked, this, &frmMain::ImgTools_Click);
    connect(PicTool6, &ToolDock::CloseClicked, this, &frmMain::PicZD_Click);
    connect(zlButton1, &zlButton::Click, this, [] { SetOutLineHook(); });
    connect(CmdStartCut, &QPushButton::clicked, this,
            [this] { StartCutHook(DesignCanvas().Page().Selection()); });
    // The Edit menu's delete clears the outline's picture once its element
    // is gone.
    QPointer<frmMain> self = this;
    ClearOutlinePreviewHook.Set([self] {
        if (self)
            self->ImgLK->clear();
    });
}

bool frmMain::DockEvent(QObject* watched, QEvent* e)
{
    // A click on the picture and a click on the select icon both select. Returning true consumes
    // the release.
    if (LeftClickOn(watched, e, ImgLK) || LeftClickOn(watched, e, Image2)) {
        SelectOutline();
        return true;
    }
    if (LeftClickOn(watched, e, Image1)) {
        DeleteOutline();
        return true;
    }
    return false;
}

void frmMain::ResetDock()
{
    // A new project: the dock closed, the panels at their defaults.
    OptStartP[4]->setChecked(true);
    // Only the texts are reset. Each up-down takes up its box's text on its next press.
    TxtCopySpace->setText(QStringLiteral("10"));
    TxtCopyRoto->setText(QStringLiteral("5"));
    for (QCheckBox* c : {ChkStepReduce, ChkDBL, ChkIsOnlyMove})
        c->setChecked(false);
    ImgLK->clear();
    PicTool6->ShowCloseFace(2);
    DockLayout();
}

// ---- the dock

void frmMain::ImgTools_Click(int32_t i)
{
    // DockRules decides the new tool type, and whether to start or stop the copy tool, from the
    // current type, the clicked tab and the copy mode.
    const DockRules::TabClick r = DockRules::ClickTab(Tools().zlType, i, Tools().IsCopyMode);
    Tools().zlType = r.zlType;
    // The dock is laid out for the new type before the copy tool is started or stopped.
    DockLayout();
    if (r.copyTool == DockRules::CopyTool::Start)
        Tools().IsStartCopyTools(true);
    else if (r.copyTool == DockRules::CopyTool::Stop)
        Tools().IsStartCopyTools(false);
}

void frmMain::PicZD_Click()
{
    // Type 0 opens no tab, so DockLayout shrinks the dock to its closed width.
    Tools().zlType = 0;
    Tools().IsStartCopyTools(false);
    PicTool6->ShowCloseFace(2);
    DockLayout();
}

void frmMain::DockLayout()
{
    // The guard covers calls made before BuildDock has created the dock.
    if (!PicTool6)
        return;
    const int32_t type = Tools().zlType;
    // Any type outside 1 to 3 opens no tab, while the width still comes from WidthTwips(type).
    PicTool6->SetOpenTab(type >= 1 && type <= 3 ? type : 0);
    // When the dock already has the target width, setFixedWidth would cause no resize and so no
    // relayout. In that case the content is laid out directly.
    const int target = DockRules::WidthPixels(DockRules::WidthTwips(type));
    // The window's layout gives the canvas what the dock leaves; the dock
    // lays out its content when its size changes.
    if (PicTool6->width() == target && PicTool6->minimumWidth() == target)
        PicTool6->LayoutContent();
    else
        PicTool6->setFixedWidth(target);
}

// ---- the copy panel

void frmMain::OptStartP_Click(int index)
{
    // StartP is 1-based: option 0 gives 1, and option 8 gives 9.
    Tools().StartP = index + 1;
    // The guides follow the new start point at once (the copy tool draws
    // them only while it is on).
    ShowCopyPointHook(0, 0, true, 0);
}

void frmMain::ButtonCopy_Click(int index)
{
    StartAutoCopyHook(index);
}

void frmMain::ButtonJX_Click(int index)
{
    // The spacing in centimetres, to page units; a spacing that does not fit
    // mirrors nothing.
    const std::optional<int32_t> spacing = TryRoundHalfEven(LeadingNumber(TxtCopySpace->text()) * 10);
    // For example, "12.25" cm gives 122.5, which rounds half to even to 122, while "12.75" gives
    // 127.5 and rounds to 128.
    if (!spacing)
        return;
    // The checkbox is read at click time; when it is checked, the mirror moves the elements only.
    MirrorSelection(index, *spacing, ChkIsOnlyMove->isChecked());
}

// ---- the cut panel

void frmMain::SelectOutline()
{
    // The outline is remembered only by its shape ID, so it may no longer exist on the page.
    const int32_t id = Tools().OutLine;
    // When the element is gone, the stale picture is cleared instead.
    if (Tools().ChkYjExist(id))
        DesignCanvas().Page().Shapes().ItemByID(id).Select();
    else
        ImgLK->clear();
}

void frmMain::DeleteOutline()
{
    const int32_t id = Tools().OutLine;
    if (Tools().ChkYjExist(id)) {
        // Deleted as the Edit menu deletes, with its follow-ups; the rest of
        // the selection stays selected.
        Canvas& c = DesignCanvas();
        // The other selected IDs are saved before the selection is changed for the delete.
        std::vector<int32_t> kept = c.Page().Selection().ShapeRange().IDs();
        // std::erase removes every occurrence of the outline's ID from the list.
        std::erase(kept, id);
        // The outline is made the selection, so mnuDelete_Click deletes it alone.
        c.Page().Shapes().ItemByID(id).Select();
        mnuDelete_Click();
        for (int32_t other : kept) {
            const Shape s = c.Page().Shapes().ItemByID(other);
            // Any saved ID that no longer resolves to a valid shape is skipped.
            if (s.IsValid())
                s.AddToSelection();
        }
    }
    // The outline is gone: nothing is left to cut by.
    if (!Tools().ChkYjExist(Tools().OutLine))
        Tools().OutLine = 0;
    // The picture is cleared in every case, including when the element was already gone.
    ImgLK->clear();
}
