/*
 * Builds and runs the modal element-size dialog: four text boxes for width, height, line width and
 * rotation, each paired with a narrow spinner, filled from the canvas selection as soon as the
 * dialog is constructed. Typing in a box drives its spinner through Box_Change. A press on a
 * spinner sets SpinnerFlag, so Spinner_Change writes the number and its unit back into the box;
 * focus entering a box clears the flag again. The texts present after loading are kept in opened_,
 * and OK applies only the boxes whose text is neither blank nor unchanged. It applies them to one
 * element directly, or to several elements in a loop with progress, and during that loop running_
 * blocks OK, cancel and closing.
 */
#include "mainwindow/widgets/FrmPro.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/LineFormat.h"
#include "canvas/Selection.h"
#include "canvas/Shape.h"
#include "canvas/ShapeRange.h"
#include "core/MainCanvasObjects.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/zlDrawClass.h"
#include "mainwindow/ElementSizeRules.h"

using R = ElementSizeRules;

FrmPro::FrmPro(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPro"));
    setWindowTitle(QStringLiteral("元件规格"));
    setModal(true);
    // BuildForm must run first because Form_Load writes into the boxes it creates. Those writes
    // already fire Box_Change through the connections made there.
    BuildForm();
    Form_Load();
}

void FrmPro::BuildForm()
{
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("设置元件规格"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    root->addWidget(frame);

    // The four arrays are indexed by the Box enum, so entry i of each array belongs to the same
    // row, and kBoxes is their length.
    const char* boxNames[kBoxes] = {"TxtKD", "TxtGD", "TxtXK", "TxtRototion"};
    const char* spinNames[kBoxes] = {"UdKD", "UdGD", "UdXK", "UdRoto"};
    const QString labels[kBoxes] = {QStringLiteral("元件宽度"), QStringLiteral("元件高度"),
                                    QStringLiteral("线条宽度"), QStringLiteral("旋转角度")};
    QLineEdit** boxes[kBoxes] = {&TxtKD, &TxtGD, &TxtXK, &TxtRototion};
    QSpinBox** spins[kBoxes] = {&UdKD, &UdGD, &UdXK, &UdRoto};
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(boxNames[i]));
        box->setMinimumWidth(120);
        box->installEventFilter(this);
        auto* spin = new QSpinBox(frame);
        spin->setObjectName(QString::fromLatin1(spinNames[i]));
        // Only the rotation spinner gets the rotation ceiling. The other three spinners share the
        // size ceiling, and both ceilings come from ElementSizeRules.
        spin->setRange(0, i == Roto ? R::kMaxRotation : R::kMaxSize);
        spin->setSingleStep(1);
        // Without focus the spinner leaves typing to its box, and the transparent text hides a
        // number that the box beside it already shows.
        spin->setFocusPolicy(Qt::NoFocus);
        spin->setFixedWidth(18);
        spin->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
        // Both the boxes and the spinners are watched by eventFilter, which switches SpinnerFlag
        // according to which kind of control the user touches.
        spin->installEventFilter(this);
        *boxes[i] = box;
        *spins[i] = spin;
        grid->addWidget(new QLabel(labels[i], frame), i, 0);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(box);
        pair->addWidget(spin);
        grid->addLayout(pair, i, 1);
        // Each lambda captures its row index, so the same two handlers serve all four rows.
        connect(box, &QLineEdit::textChanged, this, [this, i] { Box_Change(i); });
        connect(spin, &QSpinBox::valueChanged, this, [this, i](int v) { Spinner_Change(i, v); });
    }

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(12);
    // The progress bar stays hidden unless ApplyToSeveral resizes elements one by one.
    ProgressBar1->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmdOK = new QPushButton(QStringLiteral("确定"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    // Because OK is the default button, Enter in a box runs CmdOK_Click.
    CmdOK->setDefault(true);
    CmdExit = new QPushButton(QStringLiteral("取消"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setAutoDefault(false);
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdExit);
    root->addLayout(buttons);
    root->addWidget(ProgressBar1);

    connect(CmdOK, &QPushButton::clicked, this, &FrmPro::CmdOK_Click);
    // Cancel goes through the overridden reject, which ignores the click while running_ is set.
    connect(CmdExit, &QPushButton::clicked, this, &FrmPro::reject);
}

QLineEdit* FrmPro::BoxAt(int box) const
{
    // Any index other than KD, GD or XK falls to the rotation box, and SpinnerAt follows the same
    // rule.
    switch (box) {
    case KD: return TxtKD;
    case GD: return TxtGD;
    case XK: return TxtXK;
    default: return TxtRototion;
    }
}

QSpinBox* FrmPro::SpinnerAt(int box) const
{
    switch (box) {
    case KD: return UdKD;
    case GD: return UdGD;
    case XK: return UdXK;
    default: return UdRoto;
    }
}

QString FrmPro::UnitOf(int box) const
{
    return box == Roto ? R::DegreeUnit() : R::CmUnit();
}

void FrmPro::Form_Load()
{
    const ::ShapeRange sel = CanvasSelection().ShapeRange();
    const int n = sel.Count();
    if (n == 1) {
        const ::Shape e = sel.Item(1);
        // The flag is cleared before the texts are set. The spinner updates that these writes
        // cause through Box_Change therefore never write back into the boxes.
        SpinnerFlag = false;
        TxtXK->setText(R::LineWidthText(e.Line().Width()));
        TxtGD->setText(R::SizeText(e.Height()));
        TxtKD->setText(R::SizeText(e.Width()));
        TxtRototion->setText(R::RotationText(e.Rotation()));
    } else {
        // Several elements (or none): every box shows only its unit word.
        SpinnerFlag = false;
        // With zero or several elements selected, each box gets the unit word of its own row:
        // degrees for rotation, centimetres for the other three.
        for (int b = 0; b < kBoxes; ++b)
            BoxAt(b)->setText(UnitOf(b));
    }
    // The snapshot is taken after filling, and Applies compares against it. A box still showing
    // its loaded text, even a number, therefore changes nothing.
    for (int b = 0; b < kBoxes; ++b)
        opened_[static_cast<size_t>(b)] = BoxAt(b)->text();
}

void FrmPro::Box_Change(int box)
{
    QLineEdit* t = BoxAt(box);
    // A returned text replaces the box contents and re-enters Box_Change through textChanged. The
    // spinner is only set on a pass where no replacement is returned.
    const std::optional<QString> held =
        box == Roto ? R::HeldRotationText(t->text()) : R::HeldSizeText(t->text());
    if (held) {
        t->setText(*held);  // comes back here with the held text
        return;
    }
    // While the user types, SpinnerFlag is false, so the resulting Spinner_Change leaves the box
    // alone.
    SpinnerAt(box)->setValue(box == Roto ? R::RotationSpinnerValue(t->text())
                                         : R::SizeSpinnerValue(t->text()));
}

void FrmPro::Spinner_Change(int box, int value)
{
    // Without this check, a spinner moved by Box_Change would overwrite the text the user is
    // typing.
    if (SpinnerFlag)
        BoxAt(box)->setText(QString::number(value) + UnitOf(box));
}

bool FrmPro::eventFilter(QObject* watched, QEvent* e)
{
    // Every event is still passed on after the flag is switched.
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QSpinBox*>(watched))
        SpinnerFlag = true;
    else if (e->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        SpinnerFlag = false;
    return QDialog::eventFilter(watched, e);
}

bool FrmPro::Applies(int box) const
{
    const QString text = BoxAt(box)->text();
    return !R::IsBlank(text, UnitOf(box)) && text != opened_[static_cast<size_t>(box)];
}

void FrmPro::CmdOK_Click()
{
    if (running_)
        return;
    // Sizes and line widths are lengths: a negative or unreadable number is
    // refused before anything changes.
    for (int b : {KD, GD, XK}) {
        const double v = R::Number(BoxAt(b)->text());
        // Only boxes that would apply are checked. A blank or untouched box never blocks OK, and
        // rotation is not checked here.
        if (Applies(b) && (!std::isfinite(v) || v < 0)) {
            MsgBox(QStringLiteral("必须输入有效的数字!"), Prompts::Ok, Prompts::Icon::Critical);
            BoxAt(b)->setFocus();
            return;
        }
    }
    // A selection of zero goes to ApplyToSeveral as well.
    if (CanvasSelection().Count() == 1)
        ApplyToOne();
    else
        ApplyToSeveral();
    // The drawing is marked changed whenever validation passes, even if no box applied.
    Draw().isChange = true;
    accept();
}

void FrmPro::ApplyToOne()
{
    const ::Shape e = CanvasSelection().ShapeRange().Item(1);
    if (Applies(GD))
        e.SetY2(R::NewSecondCorner(e.Y2(), e.Height(), R::Number(TxtGD->text())));
    if (Applies(KD))
        e.SetX2(R::NewSecondCorner(e.X2(), e.Width(), R::Number(TxtKD->text())));
    if (Applies(XK)) {
        // The typed line width is scaled by ten before it is set, so 0.3 becomes 3.
        const double w = R::Number(TxtXK->text()) * 10;
        e.Line().SetWidth(w);
        // Only a width that TryRoundHalfEven turns into an int32 also becomes the default line
        // width for new shapes.
        if (const std::optional<int32_t> lw = TryRoundHalfEven(w)) {
            Draw().LineWidth = *lw;
            Draw().ApplyNewShapeDefaults();
        }
    }
    if (Applies(Roto))
        e.SetRotation(R::Number(TxtRototion->text()));
}

void FrmPro::ApplyToSeveral()
{
    // The QPointer becomes null if the canvas is destroyed while processEvents runs, so the loop
    // and the refresh below both test it.
    const QPointer<Canvas> canvas = CanvasControl();
    const ::ShapeRange sel = CanvasSelection().ShapeRange();
    const bool height = Applies(GD);
    const bool width = Applies(KD);
    // Only size changes go through the loop. Line width and rotation are set afterwards on the
    // whole range, with one call each.
    if (canvas && (height || width)) {
        // The elements are resized one by one with the progress shown; the
        // buttons stay disabled until the last one is done.
        running_ = true;
        CmdOK->setEnabled(false);
        CmdExit->setEnabled(false);
        canvas->SetRedraw(false);
        // The IDs are read once, and each element is rebuilt from its ID inside the loop.
        const std::vector<int32_t> ids = sel.IDs();
        const double h = R::Number(TxtGD->text());
        const double w = R::Number(TxtKD->text());
        // With three elements the bar runs 1, 2, 3, and lastProgress_ ends at 3.
        ProgressBar1->setRange(0, static_cast<int>(ids.size()));
        ProgressBar1->show();
        for (size_t i = 0; i < ids.size(); ++i) {
            const ::Shape e(canvas.data(), ids[i]);
            ProgressBar1->setValue(static_cast<int>(i + 1));
            lastProgress_ = static_cast<int>(i + 1);
            if (height)
                e.SetY2(R::NewSecondCorner(e.Y2(), e.Height(), h));
            if (width)
                e.SetX2(R::NewSecondCorner(e.X2(), e.Width(), w));
            // This lets the bar repaint between elements; running_ and the disabled buttons keep
            // the dialog from closing or re-running meanwhile.
            QCoreApplication::processEvents();
            if (!canvas)
                break;
        }
        running_ = false;
        CmdOK->setEnabled(true);
        CmdExit->setEnabled(true);
    }
    // Redraw is switched back on and the canvas refreshed even when no size applied.
    if (canvas) {
        canvas->SetRedraw(true);
        canvas->Refresh();
    }
    // The width is scaled by ten as in ApplyToOne, but here the new-shape default is left as it
    // was.
    if (Applies(XK))
        sel.Line().SetWidth(R::Number(TxtXK->text()) * 10);
    if (Applies(Roto))
        sel.SetRotation(R::Number(TxtRototion->text()));
}

void FrmPro::reject()
{
    if (running_)
        return;
    QDialog::reject();
}

void FrmPro::closeEvent(QCloseEvent* e)
{
    // While the loop runs, the window's close request is ignored.
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
