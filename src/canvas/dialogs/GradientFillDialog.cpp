/*
 * The gradient fill page: two colour buttons and an angle, seeded from the first selected shape's
 * fill. Apply writes them to each range as a gradient fill, and Preview shows them as a filled box
 * without an outline.
 */
#include "canvas/dialogs/GradientFillDialog.h"

#include <QSpinBox>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/dialogs/ColorButton.h"
#include "canvas/FillFormat.h"
#include "canvas/paint/StylePreview.h"
#include "foundation/Numeric.h"

GradientFillDialog::GradientFillDialog(Canvas* canvas, QWidget* parent)
    : CanvasStyleDialog(canvas, QStringLiteral("渐变填充"), parent)
{
    CmdColor1 = new ColorButton(this);
    CmdColor1->setObjectName(QStringLiteral("CmdColor1"));
    AddRow(QStringLiteral("起始颜色"), CmdColor1);
    CmdColor2 = new ColorButton(this);
    CmdColor2->setObjectName(QStringLiteral("CmdColor2"));
    AddRow(QStringLiteral("终止颜色"), CmdColor2);
    TxtAngle = new QSpinBox(this);
    TxtAngle->setObjectName(QStringLiteral("TxtAngle"));
    TxtAngle->setRange(-360, 360);
    TxtAngle->setSuffix(QStringLiteral(" 度"));
    AddRow(QStringLiteral("角度"), TxtAngle);

    FillStyle f;
    if (const ShapeData* s = First())
        f = s->fill;
    // SetColor does not emit ColorChanged, so the single UpdatePreview call at the end draws the
    // first preview.
    CmdColor1->SetColor(f.color);
    CmdColor2->SetColor(f.backColor);
    // fmod keeps the sign, so 450 becomes 90 and -450 becomes -90, both inside the spin box's
    // -360..360 range.
    const double a = std::fmod(f.fillAngle, 360.0);
    // When TryRoundHalfEven gives no value, the angle shows as 0.
    TxtAngle->setValue(TryRoundHalfEven(a).value_or(0));
    connect(CmdColor1, &ColorButton::ColorChanged, this, &GradientFillDialog::UpdatePreview);
    connect(CmdColor2, &ColorButton::ColorChanged, this, &GradientFillDialog::UpdatePreview);
    connect(TxtAngle, &QSpinBox::valueChanged, this, &GradientFillDialog::UpdatePreview);
    UpdatePreview();
}

void GradientFillDialog::Apply(const ShapeRange& range)
{
    const FillFormat f = range.Fill();
    f.SetFillType(ShapeTypes::kFillGradient);
    f.SetColor(CmdColor1->Color());
    f.SetBackColor(CmdColor2->Color());
    f.SetFillAngle(TxtAngle->value());
    // Filling is switched on as well, so shapes that were unfilled show the new gradient.
    range.SetFilled(true);
}

QImage GradientFillDialog::Preview(QSize size) const
{
    ShapeData s;
    s.filled = true;
    // The outline is hidden so the sample shows the fill alone, on white.
    s.lineVisible = false;
    s.fill.fillType = ShapeTypes::kFillGradient;
    s.fill.color = CmdColor1->Color();
    s.fill.backColor = CmdColor2->Color();
    s.fill.fillAngle = TxtAngle->value();
    return StylePreview::Box(s, size, QColor(255, 255, 255));
}
