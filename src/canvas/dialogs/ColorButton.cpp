/*
 * A push button whose icon is a swatch of its colour. Clicking asks Prompts for a new colour, and
 * only that path emits ColorChanged, so a SetColor call from code never signals.
 */
#include "canvas/dialogs/ColorButton.h"

#include <QPainter>
#include <QPixmap>

#include "canvas/model/CanvasUnits.h"
#include "foundation/Prompts.h"

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent)
{
    setIconSize(QSize(48, 14));
    setMinimumWidth(80);
    connect(this, &QPushButton::clicked, this, &ColorButton::Choose);
    SetColor(0);
}

void ColorButton::SetColor(int32_t c)
{
    // The top byte is dropped, so 0xFF123456 is kept as 0x123456.
    color_ = c & 0x00FFFFFF;
    QPixmap swatch(iconSize());
    swatch.fill(CanvasUnits::ToQColor(color_));
    {
        QPainter p(&swatch);
        p.setPen(QColor(96, 96, 96));
        p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    setIcon(QIcon(swatch));
}

void ColorButton::Choose()
{
    const std::optional<uint32_t> c = Prompts::Current().Color(static_cast<uint32_t>(color_));
    if (!c)
        return;
    SetColor(static_cast<int32_t>(*c));
    emit ColorChanged(color_);
}
