/*
 * The line page: colour, width and dash for the selected shapes' lines. Chosen() merges the fields
 * into the first shape's line style, and both Apply and Preview start from it. Line fields this
 * page does not show therefore keep the first shape's values.
 */
#include "canvas/dialogs/LineStyleDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include "canvas/Canvas.h"
#include "canvas/dialogs/ColorButton.h"
#include "canvas/LineFormat.h"
#include "canvas/paint/StylePreview.h"

LineStyleDialog::LineStyleDialog(Canvas* canvas, QWidget* parent)
    : CanvasStyleDialog(canvas, QStringLiteral("线型"), parent)
{
    CmdColor = new ColorButton(this);
    CmdColor->setObjectName(QStringLiteral("CmdColor"));
    AddRow(QStringLiteral("颜色"), CmdColor);
    TxtWidth = new QDoubleSpinBox(this);
    TxtWidth->setObjectName(QStringLiteral("TxtWidth"));
    TxtWidth->setRange(0.0, 10000.0);
    TxtWidth->setDecimals(1);
    TxtWidth->setSuffix(QStringLiteral(" 厘米"));
    AddRow(QStringLiteral("宽度"), TxtWidth);
    CmbDash = new QComboBox(this);
    CmbDash->setObjectName(QStringLiteral("CmbDash"));
    CmbDash->setIconSize(QSize(90, 12));
    const QString names[] = {QStringLiteral("实线"), QStringLiteral("虚线"), QStringLiteral("点线"),
                             QStringLiteral("点划线"), QStringLiteral("双点划线")};
    // This draws one black, 2-wide icon per dash style. names has five entries, so kMaxDashStyle
    // must stay at most 4.
    for (int d = 0; d <= ShapeTypes::kMaxDashStyle; ++d) {
        LineStyle l;
        l.color = 0;
        l.width = 2.0;
        l.dashStyle = d;
        CmbDash->addItem(QIcon(QPixmap::fromImage(StylePreview::Line(l, QSize(90, 12), Qt::white))), names[d]);
    }
    AddRow(QStringLiteral("线型"), CmbDash);

    LineStyle l;
    if (const ShapeData* s = First())
        l = s->line;
    CmdColor->SetColor(l.color);
    // The spin box shows a tenth of the stored width: 25.0 shows as 2.5, and Chosen multiplies by
    // 10 to get it back.
    TxtWidth->setValue(l.width / 10.0);
    // A stored style outside 0..kMaxDashStyle selects the nearest end row instead of no row.
    CmbDash->setCurrentIndex(std::clamp(l.dashStyle, 0, ShapeTypes::kMaxDashStyle));
    connect(CmdColor, &ColorButton::ColorChanged, this, &LineStyleDialog::UpdatePreview);
    connect(TxtWidth, &QDoubleSpinBox::valueChanged, this, &LineStyleDialog::UpdatePreview);
    connect(CmbDash, &QComboBox::currentIndexChanged, this, &LineStyleDialog::UpdatePreview);
    UpdatePreview();
}

LineStyle LineStyleDialog::Chosen() const
{
    LineStyle l;
    if (const ShapeData* s = First())
        l = s->line;
    l.color = CmdColor->Color();
    l.width = TxtWidth->value() * 10.0;
    l.dashStyle = CmbDash->currentIndex();
    return l;
}

void LineStyleDialog::Apply(const ShapeRange& range)
{
    const LineStyle l = Chosen();
    const LineFormat f = range.Line();
    f.SetColor(l.color);
    // The width passes through the canvas's ToUnits before it reaches the line format.
    f.SetWidth(GetCanvas()->ToUnits(l.width));
    f.SetDashStyle(l.dashStyle);
}

QImage LineStyleDialog::Preview(QSize size) const
{
    // A zero or negative width previews as 0. Other widths are divided by 10 and held between 1
    // and kMaxSampleWidth, so 5 gives 1 and 25 gives 2.5.
    LineStyle l = Chosen();
    // Widths of the sign (tens of millimetres) shown as a few pixels.
    l.width = l.width <= 0.0 ? 0.0 : std::clamp(l.width / 10.0, 1.0, StylePreview::kMaxSampleWidth);
    return StylePreview::Line(l, size, QColor(24, 24, 24));
}
