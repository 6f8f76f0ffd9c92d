#include "foundation/Numeric.h"

#include <cmath>
#include <limits>

std::optional<int32_t> TryRoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // Computed without the floating-point rounding mode, so that no library
    // that changes the mode can change the result.
    double r;
    // diff is the fractional part, in [0, 1). For v = -2.5, fl = -3 and diff = 0.5; fl is odd, so
    // r = -2. For v = 3.5, fl = 3 is odd, so r = 4.
    const double fl = std::floor(v);
    const double diff = v - fl;
    if (diff > 0.5)
        r = fl + 1.0;
    else if (diff < 0.5)
        r = fl;
    else
        r = (std::fmod(fl, 2.0) == 0.0) ? fl : fl + 1.0;
    // The range check runs on the rounded value. So 2147483647.5 ties up to the even 2147483648
    // and is refused, while 2147483647.4 rounds down and fits.
    if (r < static_cast<double>(std::numeric_limits<int32_t>::min())
        || r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

int32_t RoundHalfEven(double v)
{
    auto r = TryRoundHalfEven(v);
    if (!r)
        throw NumericError("value does not fit a 32-bit integer");
    return *r;
}

double LeadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    // Blanks, tabs and the ideographic space U+3000 are skipped before the sign.
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')
                     || text[i] == QChar(0x3000)))
        ++i;
    QString num;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        num += text[i++];
    // digits is set by a digit on either side of the point. So "." or "-" alone give 0, while ".5"
    // and "5." are numbers.
    bool digits = false;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        num += text[i++];
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        num += text[i++];
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            num += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9')) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

int32_t LeadingInt(const QString& text)
{
    // A value beyond 32 bits also gives 0. For example, "3e9" reads 3000000000 and LeadingInt
    // returns 0.
    return TryRoundHalfEven(LeadingNumber(text)).value_or(0);
}

int32_t CheckedAdd(int32_t a, int32_t b)
{
    int32_t r;
    // The builtin computes the exact sum and reports whether it fits, rather than wrapping.
    if (__builtin_add_overflow(a, b, &r))
        throw NumericError("32-bit overflow in addition");
    return r;
}

int32_t CheckedSub(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw NumericError("32-bit overflow in subtraction");
    return r;
}

int32_t CheckedMul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw NumericError("32-bit overflow in multiplication");
    return r;
}

int32_t CheckedDiv(int32_t a, int32_t b)
{
    if (b == 0)
        throw NumericError("division by zero");
    // INT32_MIN / -1 would be 2147483648, one past the 32-bit maximum.
    if (a == std::numeric_limits<int32_t>::min() && b == -1)
        throw NumericError("32-bit overflow in division");
    return a / b;
}

int32_t CheckedMod(int32_t a, int32_t b)
{
    if (b == 0)
        throw NumericError("division by zero");
    // Any a mod -1 is 0. Returning here means INT32_MIN % -1, which has no representable quotient
    // in C++, is never evaluated.
    if (b == -1)
        return 0;
    return a % b;
}
