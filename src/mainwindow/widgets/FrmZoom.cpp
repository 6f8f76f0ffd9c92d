/*
 * Shows the main canvas's zoom on a slider and a percentage label, and applies each slider move to
 * the canvas at once. Form_Load puts the canvas's present zoom on both controls before the
 * slider's change signal is connected. After that, Slider1_Change sets the canvas zoom and
 * rewrites the label. With no canvas the dialog still works: it shows 100 % and moving the slider
 * only updates the label.
 */
#include "mainwindow/widgets/FrmZoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "canvas/Canvas.h"
#include "core/MainCanvasObjects.h"
#include "foundation/Numeric.h"
#include "mainwindow/ToolbarRules.h"

namespace {
constexpr int kMinZoom = ToolbarRules::kMinZoom;
constexpr int kMaxZoom = ToolbarRules::kMaxZoom;
// Ticks fall every 1000 steps of the slider's percentage range.
constexpr int kTickInterval = 1000;
}  // namespace

FrmZoom::FrmZoom(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmZoom"));
    setWindowTitle(QStringLiteral("显示比例"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(kMinZoom, kMaxZoom);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(10);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(kTickInterval);
    Slider1->setMinimumWidth(260);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(60);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(Slider1);
    row->addWidget(Label2);
    root->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    buttons->addWidget(Command1);
    root->addLayout(buttons);

    // Esc closes the dialog as OK does: the zoom stays as set.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // Runs before the slider is connected, so putting the current zoom on the slider does not
    // write it back to the canvas.
    Form_Load();
    connect(Slider1, &QSlider::valueChanged, this, &FrmZoom::Slider1_Change);
}

void FrmZoom::Form_Load()
{
    const Canvas* c = CanvasControl();
    // Without a canvas the label shows 100 %. A zoom that cannot be rounded to an integer is shown
    // as the maximum. Halves round to even, so 150.5 shows as 150 and 151.5 as 152.
    const int zoom = c ? TryRoundHalfEven(c->Zoom()).value_or(kMaxZoom) : 100;
    Label2->setText(QString::number(zoom) + QStringLiteral("%"));
    // Showing the zoom on the slider does not change it.
    const QSignalBlocker block(Slider1);
    // Only the slider is clamped. A zoom of 20000 reads "20000%" on the label while the slider
    // sits at its maximum.
    Slider1->setValue(std::clamp(zoom, kMinZoom, kMaxZoom));
}

void FrmZoom::Slider1_Change(int value)
{
    // Without a canvas only the label follows the slider.
    if (Canvas* c = CanvasControl())
        c->SetZoom(value);
    Label2->setText(QString::number(value) + QStringLiteral("%"));
}
