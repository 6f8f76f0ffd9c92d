/*
 * Builds the status bar texts and the pan and Shift rules from raw numbers. Shape box values in
 * millimetres become whole centimetres through CmText. Pointer twips become centimetres through
 * Centimetres and then metres with two decimals through MetreText. Each conversion rounds halves
 * to even, and a value that does not fit 32 bits gives an empty text rather than a wrong number.
 */
#include "mainwindow/StatusBarText.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Numeric.h"

namespace {

// round(v / 10) + "厘米" after a caption; empty when it does not fit.
QString CmText(const QString& caption, double mm)
{
    // Worked example: a top of 1234 mm gives 123.4, which rounds to 123 and shows as "上界123厘米";
    // 125 mm gives 12.5, which rounds to 12.
    const std::optional<int32_t> cm = TryRoundHalfEven(mm / 10.0);
    if (!cm)
        return QString();
    return caption + QString::number(*cm) + QStringLiteral("厘米");
}

QString MetreText(const QString& caption, double p)
{
    // Rounding to whole centimetres first limits the metres to two real decimals: px 5669 gives
    // 1000 cm and then "10.00米".
    const std::optional<int32_t> cm = StatusBarText::Centimetres(p);
    if (!cm)
        return QString();
    return caption + QString::number(static_cast<double>(*cm) / 100.0, 'f', 2) + QStringLiteral("米");
}

} // namespace

std::optional<int32_t> StatusBarText::Centimetres(double p)
{
    return TryRoundHalfEven(p / 5.669);
}

QString StatusBarText::PositionX(double px)
{
    return MetreText(QStringLiteral(" 水平"), px);
}

QString StatusBarText::PositionY(double py)
{
    return MetreText(QStringLiteral(" 垂直"), py);
}

QString StatusBarText::Top(double y1)
{
    return CmText(QStringLiteral("上界"), y1);
}

QString StatusBarText::Left(double x1)
{
    return CmText(QStringLiteral("左界"), x1);
}

QString StatusBarText::Width(double width)
{
    return CmText(QStringLiteral("宽度"), std::abs(width));
}

QString StatusBarText::Height(double height)
{
    return CmText(QStringLiteral("高度"), std::abs(height));
}

QString StatusBarText::DrawnWidth(int64_t cm)
{
    return QStringLiteral("宽度") + QString::number(cm) + QStringLiteral("厘米");
}

QString StatusBarText::DrawnHeight(int64_t cm)
{
    return QStringLiteral("高度") + QString::number(cm) + QStringLiteral("厘米");
}

QString StatusBarText::LineWidth(double width)
{
    // The width is a whole number of page units; div truncates toward zero.
    const std::optional<int32_t> w = TryRoundHalfEven(width);
    if (!w)
        return QString();
    return QString::number(*w / 10);
}

int32_t StatusBarText::PressStatus(const QString& label)
{
    // For a label built by PositionX, the three skipped characters are exactly the caption " 水平",
    // so " 水平1.23米" gives 1.23 and then 123.
    return TryRoundHalfEven(100.0 * LeadingNumber(label.mid(3))).value_or(0);
}

bool StatusBarText::PanMoves(int32_t startX, int32_t startY, double x, double y)
{
    return std::abs(x - startX) > 100.0 || std::abs(y - startY) > 100.0;
}

std::optional<double> StatusBarText::PanScroll(int32_t origin, int32_t start, double pos, double zoom)
{
    // The test is negated so that a NaN zoom is refused as well as zero and negative zooms.
    if (!(zoom > 0.0))
        return std::nullopt;
    // Worked example: at zoom 100, a pointer 10 units past the start gives origin - 17.639.
    return static_cast<double>(origin) - (100.0 / zoom) * (pos - start) * 1.7639;
}

int StatusBarText::ShiftConstraint(int64_t dx, int64_t dy)
{
    // Returning early here also keeps the ratios below from dividing by zero.
    if (dx == 0 || dy == 0)
        return 0;
    const double ax = std::abs(static_cast<double>(dx));
    const double ay = std::abs(static_cast<double>(dy));
    // The limit is strict: dx 30 with dy 10 gives a ratio of 3 and returns 1, while dx 20 with dy
    // 10 gives exactly 2 and falls through to 0.
    if (ax / ay > 2.0)
        return 1;
    if (ay / ax > 2.0)
        return 2;
    return 0;
}
