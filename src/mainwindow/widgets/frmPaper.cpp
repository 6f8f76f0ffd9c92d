/*
 * Builds the page set-up dialog and pushes each control's value into the main canvas's page,
 * window or control as soon as it changes. The constructor lays out the widgets, fills them from a
 * PaperSnapshot of the page and window, and only then connects the handlers. Check boxes apply on
 * toggle, the four text boxes on editingFinished, and the colour buttons through Draw().SetColor,
 * which starts from the current colour. OK therefore only has to fit the windows and mark the
 * drawing changed, while Cancel, Esc and the close button all go through cmdCancel_Click to write
 * the snapshot back.
 */
#include "mainwindow/widgets/frmPaper.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/MainCanvasObjects.h"
#include "core/SharedViewState.h"
#include "core/zlDrawClass.h"
#include "mainwindow/PaperText.h"

// BuildLayout has to run first, because Form_Load writes into the widgets it creates and Connect
// attaches to them.
frmPaper::frmPaper(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPaper"));
    setWindowTitle(QStringLiteral("页面设置"));
    setModal(true);
    BuildLayout();
    Form_Load();
    Connect();
}

void frmPaper::BuildLayout()
{
    // Each helper gives its widget an object name equal to its member name, so the widget can also
    // be found by name.
    auto check = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons have autoDefault off so that keyboard focus on them does not make them the
        // dialog's default; only cmdOK is set as the default button below.
        b->setAutoDefault(false);
        return b;
    };
    auto box = [this](const char* name) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        return t;
    };

    chckShowPaper = check("chckShowPaper", QStringLiteral("显示页面"));
    chckPaperShadow = check("chckPaperShadow", QStringLiteral("显示页面阴影"));
    chckPaperOutline = check("chckPaperOutline", QStringLiteral("显示页面边线"));
    ChkRul = check("ChkRul", QStringLiteral("显示标尺"));
    ChkScro = check("ChkScro", QStringLiteral("显示滚动条"));
    txtPageHeight = box("txtPageHeight");
    txtPageWidth = box("txtPageWidth");
    cmdPaperColor = button("cmdPaperColor", QStringLiteral("页面颜色"));
    cmdPaperShadowColor = button("cmdPaperShadowColor", QStringLiteral("阴影颜色"));
    cmdPaperOutlineColor = button("cmdPaperOutlineColor", QStringLiteral("边线颜色"));
    CmdBackColor = button("CmdBackColor", QStringLiteral("背景颜色"));
    chckShowGrid = check("chckShowGrid", QStringLiteral("显示网格"));
    chckSnapToGrid = check("chckSnapToGrid", QStringLiteral("对齐到网格"));
    txtHGrid = box("txtHGrid");
    txtVGrid = box("txtVGrid");
    cmdGridColor = button("cmdGridColor", QStringLiteral("网格颜色"));
    cmdOK = button("cmdOK", QStringLiteral("确定"));
    cmdCancel = button("cmdCancel", QStringLiteral("取消"));
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);

    // Puts the caption in column 0 and the box in column 1 of the given row, and makes the box the
    // label's buddy.
    auto labelled = [this](QGridLayout* grid, int row, const QString& caption, QLineEdit* edit) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };

    auto* pageFrame = new QGroupBox(QStringLiteral("页面设置"), this);
    pageFrame->setObjectName(QStringLiteral("FramePage"));
    auto* pageGrid = new QGridLayout(pageFrame);
    pageGrid->addWidget(chckShowPaper, 0, 0, 1, 2);
    pageGrid->addWidget(chckPaperShadow, 1, 0, 1, 2);
    pageGrid->addWidget(chckPaperOutline, 2, 0, 1, 2);
    labelled(pageGrid, 3, QStringLiteral("页面高度"), txtPageHeight);
    labelled(pageGrid, 4, QStringLiteral("页面宽度"), txtPageWidth);
    auto* colours = new QGridLayout;
    colours->addWidget(cmdPaperColor, 0, 0);
    colours->addWidget(cmdPaperShadowColor, 0, 1);
    colours->addWidget(cmdPaperOutlineColor, 1, 0);
    colours->addWidget(CmdBackColor, 1, 1);
    // The four colour buttons share a 2 by 2 sub-grid that spans both columns of row 5 in the page
    // frame.
    pageGrid->addLayout(colours, 5, 0, 1, 2);

    auto* gridFrame = new QGroupBox(QStringLiteral("网格设置"), this);
    gridFrame->setObjectName(QStringLiteral("FrameGrid"));
    auto* gridGrid = new QGridLayout(gridFrame);
    gridGrid->addWidget(chckShowGrid, 0, 0, 1, 2);
    gridGrid->addWidget(chckSnapToGrid, 1, 0, 1, 2);
    labelled(gridGrid, 2, QStringLiteral("网格宽度"), txtHGrid);
    labelled(gridGrid, 3, QStringLiteral("网格高度"), txtVGrid);
    gridGrid->addWidget(cmdGridColor, 4, 0, 1, 2);
    // The stretch on the empty row 5 keeps the grid frame's controls packed at the top when the
    // page frame beside it is taller.
    gridGrid->setRowStretch(5, 1);

    auto* frames = new QHBoxLayout;
    frames->addWidget(pageFrame);
    frames->addWidget(gridFrame);

    auto* view = new QHBoxLayout;
    view->addWidget(ChkRul);
    view->addWidget(ChkScro);
    view->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(frames);
    outer->addLayout(view);
    outer->addLayout(buttons);
    // The size is fixed to the layout's size hint, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

void frmPaper::Form_Load()
{
    const Page& page = CanvasPage();
    const Window& window = CanvasWindow();
    // The snapshot must be taken before any handler can change the page, since Cancel restores
    // exactly these values.
    snapshot_ = PaperSnapshot::Take(page, window);
    // The controls are filled before their handlers are connected: showing
    // the canvas's own values applies nothing.
    chckShowPaper->setChecked(snapshot_.ShowPage);
    chckPaperOutline->setChecked(snapshot_.ShowOutline);
    chckPaperShadow->setChecked(snapshot_.ShowShadow);
    // The page sides are shown in metres and the grid spacings in centimetres; the handlers
    // convert the boxes back to millimetres before applying.
    txtPageHeight->setText(PaperText::MetresText(snapshot_.PageHeight));
    txtPageWidth->setText(PaperText::MetresText(snapshot_.PageWidth));
    chckShowGrid->setChecked(snapshot_.ShowGrid);
    chckSnapToGrid->setChecked(snapshot_.SnapToGrid);
    txtVGrid->setText(PaperText::CentimetresText(snapshot_.GridSpacingY));
    txtHGrid->setText(PaperText::CentimetresText(snapshot_.GridSpacingX));
    // Without a canvas control both boxes start unchecked, and their handlers then do nothing.
    const Canvas* c = CanvasControl();
    ChkRul->setChecked(c && c->RulerA());
    ChkScro->setChecked(c && c->ScrollBarA());
    // The grid boxes, colour button and snap box are usable only while the grid is shown;
    // chckShowGrid_Click keeps this in step later.
    EnableGridControls(snapshot_.ShowGrid);
}

void frmPaper::Connect()
{
    // toggled fires only on a real change after Connect, so the setChecked calls in Form_Load
    // apply nothing.
    connect(chckShowPaper, &QCheckBox::toggled, this, &frmPaper::chckShowPaper_Click);
    connect(chckPaperShadow, &QCheckBox::toggled, this, &frmPaper::chckPaperShadow_Click);
    connect(chckPaperOutline, &QCheckBox::toggled, this, &frmPaper::chckPaperOutline_Click);
    connect(ChkRul, &QCheckBox::toggled, this, &frmPaper::ChkRul_Click);
    connect(ChkScro, &QCheckBox::toggled, this, &frmPaper::ChkScro_Click);
    // A box applies when it is left after an edit (or Enter is pressed).
    connect(txtPageHeight, &QLineEdit::editingFinished, this, &frmPaper::txtPageHeight_LostFocus);
    connect(txtPageWidth, &QLineEdit::editingFinished, this, &frmPaper::txtPageWidth_LostFocus);
    connect(cmdPaperColor, &QPushButton::clicked, this, &frmPaper::cmdPaperColor_Click);
    connect(cmdPaperShadowColor, &QPushButton::clicked, this, &frmPaper::cmdPaperShadowColor_Click);
    connect(cmdPaperOutlineColor, &QPushButton::clicked, this, &frmPaper::cmdPaperOutlineColor_Click);
    connect(CmdBackColor, &QPushButton::clicked, this, &frmPaper::CmdBackColor_Click);
    connect(chckShowGrid, &QCheckBox::toggled, this, &frmPaper::chckShowGrid_Click);
    connect(chckSnapToGrid, &QCheckBox::toggled, this, &frmPaper::chckSnapToGrid_Click);
    connect(txtHGrid, &QLineEdit::editingFinished, this, &frmPaper::txtHGrid_LostFocus);
    connect(txtVGrid, &QLineEdit::editingFinished, this, &frmPaper::txtVGrid_LostFocus);
    connect(cmdGridColor, &QPushButton::clicked, this, &frmPaper::cmdGridColor_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPaper::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPaper::cmdCancel_Click);
}

// Covers every grid-dependent control except chckShowGrid itself, which must stay enabled so the
// grid can be switched back on.
void frmPaper::EnableGridControls(bool on)
{
    txtHGrid->setEnabled(on);
    txtVGrid->setEnabled(on);
    cmdGridColor->setEnabled(on);
    chckSnapToGrid->setEnabled(on);
}

void frmPaper::chckShowPaper_Click(bool on) { CanvasPage().SetShowPage(on); }
void frmPaper::chckPaperShadow_Click(bool on) { CanvasPage().SetShowShadow(on); }
void frmPaper::chckPaperOutline_Click(bool on) { CanvasPage().SetShowOutline(on); }

void frmPaper::ChkRul_Click(bool on)
{
    if (Canvas* c = CanvasControl()) {
        // One box drives both rulers, and Form_Load reads only RulerA, so the two are kept equal.
        c->SetRulerA(on);
        c->SetRulerB(on);
    }
}

void frmPaper::ChkScro_Click(bool on)
{
    if (Canvas* c = CanvasControl()) {
        // Both scroll bars follow the single box; the box's initial state comes from ScrollBarA
        // alone.
        c->SetScrollBarA(on);
        c->SetScrollBarB(on);
    }
}

namespace {

// Leaving a page-side box: the clamped number in metres becomes the side.
template <class Apply>
void ApplyPageSide(QLineEdit* box, Apply&& apply)
{
    // ReadPageSide returns the side in metres and in millimetres and says whether the box text
    // needs rewriting; the box is corrected even when nothing is applied.
    const PaperText::PageSide side = PaperText::ReadPageSide(box->text());
    if (side.boxChanged)
        box->setText(side.boxText);
    // The side is applied only if the metre value is above zero; apply receives millimetres.
    if (Draw().NumberGreaterThanZero(side.metres))
        apply(side.mm);
}

// Leaving a grid box: a number above 0 (centimetres) becomes the spacing;
// anything else gets the message and the spacing stays.
template <class Apply>
void ApplyGridSpacing(QLineEdit* box, Apply&& apply)
{
    // The box text is read as centimetres and converted to millimetres for the page's grid
    // spacing.
    const double cm = PaperText::GridCentimetres(box->text());
    if (Draw().NumberGreaterThanZero(cm))
        apply(PaperText::CentimetresToMm(cm));
}

}  // namespace

void frmPaper::txtPageHeight_LostFocus()
{
    // Height and width share ApplyPageSide; only the setter differs.
    ApplyPageSide(txtPageHeight, [](double mm) { CanvasPage().SetHeight(mm); });
}

void frmPaper::txtPageWidth_LostFocus()
{
    ApplyPageSide(txtPageWidth, [](double mm) { CanvasPage().SetWidth(mm); });
}

void frmPaper::txtHGrid_LostFocus()
{
    // The X spacing comes from the box captioned as grid width, and the Y spacing from the grid
    // height box.
    ApplyGridSpacing(txtHGrid, [](double mm) { CanvasPage().SetGridSpacingX(mm); });
}

void frmPaper::txtVGrid_LostFocus()
{
    ApplyGridSpacing(txtVGrid, [](double mm) { CanvasPage().SetGridSpacingY(mm); });
}

void frmPaper::cmdPaperColor_Click()
{
    // Each colour button passes the page's current colour to Draw().SetColor and stores whatever
    // it returns.
    CanvasPage().SetPageColor(Draw().SetColor(CanvasPage().PageColor()));
}

void frmPaper::cmdPaperShadowColor_Click()
{
    CanvasPage().SetShadowColor(Draw().SetColor(CanvasPage().ShadowColor()));
}

void frmPaper::cmdPaperOutlineColor_Click()
{
    CanvasPage().SetOutlineColor(Draw().SetColor(CanvasPage().OutlineColor()));
}

void frmPaper::CmdBackColor_Click()
{
    CanvasPage().SetBackgroundColor(Draw().SetColor(CanvasPage().BackgroundColor()));
}

void frmPaper::chckShowGrid_Click(bool on)
{
    // The window's grid flag and the enabling of the grid controls change together, just as in
    // Form_Load.
    CanvasWindow().SetShowGrid(on);
    EnableGridControls(on);
}

void frmPaper::chckSnapToGrid_Click(bool on) { CanvasWindow().SetSnapToGrid(on); }

void frmPaper::cmdGridColor_Click()
{
    CanvasPage().SetGridColor(Draw().SetColor(CanvasPage().GridColor()));
}

void frmPaper::cmdOK_Click()
{
    // Every setting was already applied by its control, so OK only refits the canvas windows and
    // marks the drawing changed.
    CanvasWindows().Fit(0);
    Draw().isChange = true;
    // The animation window's remembered zoom no longer fits the page.
    AniZoom() = 0;
    accept();
}

void frmPaper::cmdCancel_Click()
{
    // Puts back the page and window values captured in Form_Load and undoes what the controls
    // applied.
    snapshot_.Restore(CanvasPage(), CanvasWindow());
    // Calls the base class directly; calling this class's reject would call cmdCancel_Click again
    // without end.
    QDialog::reject();
}

void frmPaper::reject()
{
    // Esc and the close button reach this override, so they restore the snapshot exactly as the
    // Cancel button does.
    cmdCancel_Click();
}
