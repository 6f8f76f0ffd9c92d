/*
 * Static helpers of the pen colour picker: the level list's texts and counts, the grey level of
 * each strip box, and where the window opens on the screen.
 */
#include "clipeditor/ColorPickerRules.h"

#include <algorithm>

#include "foundation/Numeric.h"

const QStringList& ColorPickerRules::LevelItems()
{
    static const QStringList items{QStringLiteral("4级"), QStringLiteral("8级"), QStringLiteral("16级"),
                                   QStringLiteral("32极")};
    return items;
}

int32_t ColorPickerRules::LevelsFor(const QString& text)
{
    return LeadingInt(text);
}

uint8_t ColorPickerRules::StripLevel(int32_t n, int32_t i)
{
    if (n < 2)
        return 255;
    // For example, n = 4 gives the boxes 255, 170, 85 and 0.
    const double v = 255.0 - 255.0 / (n - 1) * (i - 1);
    return static_cast<uint8_t>(std::clamp<int32_t>(RoundHalfEven(v), 0, 255));
}

QPoint ColorPickerRules::Place(QPoint wanted, QSize window, const QRect& screen)
{
    QPoint p = wanted;
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    if (p.x() + window.width() > right)
        p.setX(right - window.width());
    // The right edge shifts the window left by its overflow. The bottom edge instead puts the
    // whole window above the wanted point.
    if (p.y() + window.height() > bottom)
        p.setY(p.y() - window.height());
    return p;
}
