/*
 * The pattern fill page: a grid of pattern swatches drawn in the current foreground and background
 * colours, plus the two colour buttons, seeded from the first selected shape's fill. Changing a
 * colour redraws every swatch and the preview; changing the pattern redraws only the preview.
 * Apply writes a pattern fill and switches filling on.
 */
#include "canvas/dialogs/PatternFillDialog.h"

#include <QGridLayout>
#include <QListWidget>

#include "canvas/Canvas.h"
#include "canvas/dialogs/ColorButton.h"
#include "canvas/FillFormat.h"
#include "canvas/paint/StylePreview.h"

namespace {
const QSize kPatternSwatch(36, 36);
}

PatternFillDialog::PatternFillDialog(Canvas* canvas, QWidget* parent)
    : CanvasStyleDialog(canvas, QStringLiteral("图案填充"), parent)
{
    LstPattern = new QListWidget(this);
    LstPattern->setObjectName(QStringLiteral("LstPattern"));
    LstPattern->setViewMode(QListView::IconMode);
    LstPattern->setIconSize(kPatternSwatch);
    LstPattern->setGridSize(kPatternSwatch + QSize(8, 8));
    LstPattern->setMovement(QListView::Static);
    LstPattern->setResizeMode(QListView::Adjust);
    // Seven 44-pixel cells across and two down, plus 8 pixels, give 316 by 96, so fourteen
    // swatches fit with both scroll bars off.
    LstPattern->setFixedSize(7 * (kPatternSwatch.width() + 8) + 8, 2 * (kPatternSwatch.height() + 8) + 8);
    LstPattern->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LstPattern->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This adds one empty item per pattern, kMaxPattern + 1 in all. DrawSwatches gives them icons
    // once the colours are set.
    for (int i = 0; i <= ShapeTypes::kMaxPattern; ++i)
        LstPattern->addItem(new QListWidgetItem);
    // The list sits in row 0, spanning both columns.
    Form()->addWidget(LstPattern, 0, 0, 1, 2);
    CmdForeColor = new ColorButton(this);
    CmdForeColor->setObjectName(QStringLiteral("CmdForeColor"));
    AddRow(QStringLiteral("前景颜色"), CmdForeColor);
    CmdBackColor = new ColorButton(this);
    CmdBackColor->setObjectName(QStringLiteral("CmdBackColor"));
    AddRow(QStringLiteral("背景颜色"), CmdBackColor);

    FillStyle f;
    // The foreground is 0 when no shape is selected; a selected shape's fill replaces the whole
    // style.
    f.color = 0;
    if (const ShapeData* s = First())
        f = s->fill;
    CmdForeColor->SetColor(f.color);
    CmdBackColor->SetColor(f.backColor);
    LstPattern->setCurrentRow(std::clamp(f.pattern, 0, ShapeTypes::kMaxPattern));
    DrawSwatches();
    connect(CmdForeColor, &ColorButton::ColorChanged, this, [this] { DrawSwatches(); UpdatePreview(); });
    connect(CmdBackColor, &ColorButton::ColorChanged, this, [this] { DrawSwatches(); UpdatePreview(); });
    connect(LstPattern, &QListWidget::currentRowChanged, this, &PatternFillDialog::UpdatePreview);
    UpdatePreview();
}

void PatternFillDialog::DrawSwatches()
{
    // Every swatch is redrawn because each one uses both colours.
    for (int i = 0; i < LstPattern->count(); ++i)
        LstPattern->item(i)->setIcon(QIcon(QPixmap::fromImage(
            StylePreview::Pattern(i, CmdForeColor->Color(), CmdBackColor->Color(), kPatternSwatch))));
}

void PatternFillDialog::Apply(const ShapeRange& range)
{
    const FillFormat f = range.Fill();
    f.SetFillType(ShapeTypes::kFillPattern);
    // currentRow() is -1 when nothing is selected, and that case writes pattern 0.
    f.SetPattern(std::max(0, LstPattern->currentRow()));
    f.SetColor(CmdForeColor->Color());
    f.SetBackColor(CmdBackColor->Color());
    range.SetFilled(true);
}

QImage PatternFillDialog::Preview(QSize size) const
{
    return StylePreview::Pattern(std::max(0, LstPattern->currentRow()), CmdForeColor->Color(),
                                 CmdBackColor->Color(), size);
}
