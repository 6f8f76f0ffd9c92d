/*
 * The bar holds the negated zoom: 10..400 percent becomes -400..-10.
 */
#include "output/widgets/ZoomScrollBar.h"

ZoomScrollBar::ZoomScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit ZoomChanged(-v); });
}

void ZoomScrollBar::SetZoomRange(int least, int most)
{
    setRange(-most, -least);
}
