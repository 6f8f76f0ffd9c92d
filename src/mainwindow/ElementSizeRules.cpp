/*
 * Text and number rules for the element size dialog. Values shown in the boxes come from page
 * units through SizeText, LineWidthText and RotationText. Typed text is read back with Number,
 * capped by the Held*Text functions, and fed to the spinners through Held. NewSecondCorner turns a
 * typed size into a moved corner.
 */
#include "mainwindow/ElementSizeRules.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numeric.h"

namespace {

// A value as the boxes write it: up to 15 significant digits, no exponent
// for the sizes a page can hold.
QString Decimal(double v)
{
    // 'g' with 15 digits drops trailing zeros, so 12.5 is written "12.5" and 3.0 is written "3".
    return QString::number(v, 'g', 15);
}

int32_t Held(double v, int32_t max)
{
    // NaN, infinities, zero and negatives all give 0. Values at or above max return before any
    // rounding, so only values in (0, max) reach RoundHalfEven.
    if (!std::isfinite(v) || v <= 0)
        return 0;
    if (v >= max)
        return max;
    return std::clamp(RoundHalfEven(v), 0, max);
}

}  // namespace

bool ElementSizeRules::IsBlank(const QString& text, const QString& unit)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == unit;
}

double ElementSizeRules::Number(const QString& text)
{
    return LeadingNumber(text);
}

QString ElementSizeRules::SizeText(double pageUnits)
{
    // The sign is dropped: -125 page units show as "12.5厘米".
    return Decimal(std::fabs(pageUnits) / 10) + CmUnit();
}

QString ElementSizeRules::LineWidthText(double pageUnits)
{
    const std::optional<int32_t> w = TryRoundHalfEven(pageUnits);
    // Example: 7.5 rounds to 8, giving "0.8厘米". A value that cannot be rounded shows as "0厘米".
    return Decimal(w.value_or(0) / 10.0) + CmUnit();
}

QString ElementSizeRules::RotationText(double degrees)
{
    return QString::number(TryRoundHalfEven(degrees).value_or(0)) + DegreeUnit();
}

std::optional<QString> ElementSizeRules::HeldSizeText(const QString& text)
{
    if (Number(text) > kMaxSize)
        return QString::number(kMaxSize);
    return std::nullopt;
}

std::optional<QString> ElementSizeRules::HeldRotationText(const QString& text)
{
    const double v = Number(text);
    if (v > kMaxRotation)
        return QString::number(kMaxRotation);
    if (v < -kMaxRotation)
        return QString::number(-kMaxRotation);
    return std::nullopt;
}

int32_t ElementSizeRules::SizeSpinnerValue(const QString& text)
{
    return Held(Number(text), kMaxSize);
}

int32_t ElementSizeRules::RotationSpinnerValue(const QString& text)
{
    // Example: "-370度" reads -370, its magnitude 370 is held to 360, and 2.5 would round to 2.
    return Held(std::fabs(Number(text)), kMaxRotation);
}

double ElementSizeRules::NewSecondCorner(double corner2, double size, double number)
{
    const double s = size < 0 ? -1.0 : 1.0;
    // Example: corner2 50, size -30, number 5 gives s = -1 and 50 - (50 - 30) = 30, so the new
    // size is -50, which is 5 cm drawn in the same direction.
    return corner2 + s * (number * 10 - std::fabs(size));
}
