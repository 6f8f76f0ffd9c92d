/*
 * The lens page: a choice between no lens and the transparency lens with its amount in percent.
 * Apply turns the lens on or off for a range. Preview shows the first selected shape, or a plain
 * filled box, through the chosen lens.
 */
#include "canvas/dialogs/LensDialog.h"

#include <QComboBox>
#include <QSpinBox>

#include "canvas/Canvas.h"
#include "canvas/paint/StylePreview.h"

LensDialog::LensDialog(Canvas* canvas, QWidget* parent)
    : CanvasStyleDialog(canvas, QStringLiteral("滤镜效果"), parent)
{
    CmbLens = new QComboBox(this);
    CmbLens->setObjectName(QStringLiteral("CmbLens"));
    CmbLens->addItem(QStringLiteral("无"));
    CmbLens->addItem(QStringLiteral("透明"));
    AddRow(QStringLiteral("滤镜类型"), CmbLens);
    TxtAmount = new QSpinBox(this);
    TxtAmount->setObjectName(QStringLiteral("TxtAmount"));
    TxtAmount->setRange(0, 100);
    TxtAmount->setSuffix(QStringLiteral(" %"));
    AddRow(QStringLiteral("透明度"), TxtAmount);

    const ShapeData* s = First();
    // The combo box opens on transparency only when the lens is on and of that type. The amount is
    // read from any transparency lens, even one that is off, and is 50 otherwise. So a shape with
    // its lens off and amount 30 opens on "无" with 30 greyed out.
    const bool on = s && s->lensOn && s->lens.lensType == ShapeTypes::kLensTransparency;
    CmbLens->setCurrentIndex(on ? 1 : 0);
    TxtAmount->setValue(s && s->lens.lensType == ShapeTypes::kLensTransparency ? s->lens.lensAmount : 50);
    TxtAmount->setEnabled(on);
    connect(CmbLens, &QComboBox::currentIndexChanged, this, [this](int i) {
        TxtAmount->setEnabled(i == 1);
        UpdatePreview();
    });
    connect(TxtAmount, &QSpinBox::valueChanged, this, &LensDialog::UpdatePreview);
    UpdatePreview();
}

void LensDialog::Apply(const ShapeRange& range)
{
    // Choosing none only turns the lens off; the stored lens type and amount stay as they were.
    if (CmbLens->currentIndex() == 0) {
        range.SetLensOn(false);
        return;
    }
    range.Lens().SetLensType(ShapeTypes::kLensTransparency);
    range.Lens().SetLensAmount(TxtAmount->value());
    range.SetLensOn(true);
}

QImage LensDialog::Preview(QSize size) const
{
    ShapeData s;
    if (const ShapeData* f = First())
        s = *f;
    else
        s.filled = true;
    // An unfilled shape that is not a picture gets a solid fill in its line colour, so the preview
    // has an area to show through the lens.
    if (!s.filled && s.type != ShapeTypes::kPicture) {
        s.filled = true;
        s.fill.fillType = ShapeTypes::kFillSolid;
        s.fill.color = s.line.color;
    }
    // A picture shape is previewed as a box filled with its own picture.
    if (s.type == ShapeTypes::kPicture && !s.picture.isNull()) {
        s.fill.fillType = ShapeTypes::kFillPicture;
        s.fill.picture = s.picture;
        s.filled = true;
    }
    s.lensOn = CmbLens->currentIndex() == 1;
    s.lens.lensType = ShapeTypes::kLensTransparency;
    s.lens.lensAmount = TxtAmount->value();
    return StylePreview::Box(s, size, QColor(255, 255, 255), true);
}
