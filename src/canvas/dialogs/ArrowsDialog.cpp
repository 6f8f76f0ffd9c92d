/*
 * Offers two combo boxes choosing the arrow head at the start and the end of a line. Each entry
 * shows a preview, and the combo index is the arrow value. A change repaints the shared preview,
 * and OK writes both values through LineFormat to every selected shape.
 */
#include "canvas/dialogs/ArrowsDialog.h"

#include <QComboBox>

#include "canvas/Canvas.h"
#include "canvas/LineFormat.h"
#include "canvas/paint/StylePreview.h"

namespace {

// Builds entries 0 to kMaxArrow, each a 1-pixel line in colour 0 with only the chosen end set, so
// index a equals arrow value a.
QComboBox* ArrowList(QWidget* parent, bool atEnd)
{
    auto* c = new QComboBox(parent);
    c->setIconSize(QSize(70, 14));
    const QString names[] = {QStringLiteral("无"), QStringLiteral("箭头"), QStringLiteral("实心箭头")};
    for (int a = 0; a <= ShapeTypes::kMaxArrow; ++a) {
        LineStyle l;
        l.color = 0;
        l.width = 1.0;
        (atEnd ? l.endArrow : l.beginArrow) = a;
        c->addItem(QIcon(QPixmap::fromImage(StylePreview::Line(l, QSize(70, 14), Qt::white))), names[a]);
    }
    return c;
}

}  // namespace

ArrowsDialog::ArrowsDialog(Canvas* canvas, QWidget* parent)
    : CanvasStyleDialog(canvas, QStringLiteral("箭头"), parent)
{
    CmbBegin = ArrowList(this, false);
    CmbBegin->setObjectName(QStringLiteral("CmbBegin"));
    AddRow(QStringLiteral("起点"), CmbBegin);
    CmbEnd = ArrowList(this, true);
    CmbEnd->setObjectName(QStringLiteral("CmbEnd"));
    AddRow(QStringLiteral("终点"), CmbEnd);
    // Starts from the first selected shape's arrows. They are clamped into the list so a stored
    // value outside 0 to kMaxArrow still picks an entry.
    if (const ShapeData* s = First()) {
        CmbBegin->setCurrentIndex(std::clamp(s->line.beginArrow, 0, ShapeTypes::kMaxArrow));
        CmbEnd->setCurrentIndex(std::clamp(s->line.endArrow, 0, ShapeTypes::kMaxArrow));
    }
    connect(CmbBegin, &QComboBox::currentIndexChanged, this, &ArrowsDialog::UpdatePreview);
    connect(CmbEnd, &QComboBox::currentIndexChanged, this, &ArrowsDialog::UpdatePreview);
    UpdatePreview();
}

// Writes through the range's LineFormat inside the undo step that accept opens.
void ArrowsDialog::Apply(const ShapeRange& range)
{
    const LineFormat f = range.Line();
    f.SetBeginArrow(CmbBegin->currentIndex());
    f.SetEndArrow(CmbEnd->currentIndex());
}

// Draws the first shape's line at width 3 with the chosen arrows, so its other line settings show
// as stored.
QImage ArrowsDialog::Preview(QSize size) const
{
    LineStyle l;
    if (const ShapeData* s = First())
        l = s->line;
    l.width = 3.0;
    l.beginArrow = CmbBegin->currentIndex();
    l.endArrow = CmbEnd->currentIndex();
    return StylePreview::Line(l, size, QColor(24, 24, 24));
}
