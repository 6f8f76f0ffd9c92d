/*
 * Turns the arrangement dialog's box texts into values and values back into box texts. Every
 * rounding goes through Clamped, so values are rounded half to even and held inside 32 bits, and a
 * non-finite value becomes 0.
 */
#include "tools/FrmAutoRules.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Numeric.h"

namespace {

// A value rounded half to even, held to 32 bits.
int32_t Clamped(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return RoundHalfEven(std::clamp(v, lo, hi));
}

}  // namespace

QString FrmAutoRules::Label(int box, int32_t type)
{
    static const char* const labels[kBoxCount + 1] = {"",         "边框左界", "边框上界", "边框宽度", "边框高度",
                                                      "旋转角度", "水平数量", "垂直行数", "垂直行距"};
    if (box < 1 || box > kBoxCount)
        return {};
    // Type 2 swaps the labels of boxes 6 and 7: 13 - 6 gives 7 and 13 - 7 gives 6.
    if (type == 2 && (box == 6 || box == 7))
        box = 13 - box;
    return QString::fromUtf8(labels[box]);
}

QString FrmAutoRules::DefaultText(int box)
{
    switch (box) {
    case 6: return QStringLiteral("50");
    case 7: return QStringLiteral(" 1");
    case 8: return QStringLiteral(" 5厘米");
    default: return {};
    }
}

QString FrmAutoRules::Metres(double units)
{
    // 12345 units give 1234.5, which rounds to even 1234, then 12.34, shown as "12.34米".
    const double m = Clamped(units / 10.0) / 100.0;
    return QString::number(m, 'f', 2) + QStringLiteral("米");
}

QString FrmAutoRules::Degrees(double degrees)
{
    return QString::number(Clamped(degrees)) + QStringLiteral("度");
}

double FrmAutoRules::Step(int box)
{
    return box >= 1 && box <= 4 ? 0.1 : 1.0;
}

QString FrmAutoRules::Stepped(const QString& text, int box, bool up)
{
    // The value is rounded to tenths first: "1.25" gives 12.5, which rounds to even 12, so 1.2,
    // and up on box 1 gives 1.3.
    const double v = Clamped(LeadingNumber(text) * 10.0) / 10.0;
    const double next = up ? v + Step(box) : v - Step(box);
    return QString::number(next);
}

std::optional<double> FrmAutoRules::BorderValue(const QString& text)
{
    // Optional blanks and a sign, then a digit or a point followed by a digit, must open the text.
    // So "-3.5" passes, while a bare "-" or "." does not.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const double v = std::abs(LeadingNumber(text));
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

int32_t FrmAutoRules::PerRow(const QString& text, int32_t MaxHao)
{
    return std::clamp(Clamped(LeadingNumber(text)), kMinPerRow, MaxHao);
}

int32_t FrmAutoRules::RowCount(const QString& text)
{
    return std::clamp(Clamped(LeadingNumber(text)), 1, kMaxRows);
}

int32_t FrmAutoRules::RowGap(const QString& text)
{
    // "5厘米" reads as 5 and gives a gap of 50 page units.
    return Clamped(LeadingNumber(text) * kUnitsPerCentimetre);
}

int32_t FrmAutoRules::Inset(double pageSize, double fraction)
{
    return Clamped(pageSize * fraction);
}
