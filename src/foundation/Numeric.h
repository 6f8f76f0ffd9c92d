#pragma once
// Number conversions shared by every subsystem: rounding of fractions to
// 32-bit integers, the reader of numbers typed into boxes, and checked
// integer arithmetic for values that come from files or boxes.
#include <QString>
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// Raised when a number does not fit where it must go (32-bit overflow,
// division by zero, NaN). Callers turn it into their own "bad data" message.
class NumericError : public std::runtime_error {
public:
    explicit NumericError(const std::string& what) : std::runtime_error(what) {}
};

// Nearest integer, an exact half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Throws NumericError when the result does
// not fit a signed 32-bit value or the input is not finite.
int32_t RoundHalfEven(double v);
// The same without the exception: empty when the value does not fit.
std::optional<int32_t> TryRoundHalfEven(double v);

// The number at the start of a typed text: leading blanks skipped, an
// optional sign, digits with an optional decimal part and exponent. Whatever
// follows (a unit word such as "厘米") is ignored; 0 when there is no number.
double LeadingNumber(const QString& text);
// The leading number rounded half to even to 32 bits; 0 when it does not fit.
int32_t LeadingInt(const QString& text);

// Checked 32-bit arithmetic: throws NumericError instead of overflowing.
int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedSub(int32_t a, int32_t b);
int32_t CheckedMul(int32_t a, int32_t b);
// Integer division truncating toward zero; throws on a zero divisor and on
// INT32_MIN / -1.
int32_t CheckedDiv(int32_t a, int32_t b);
// a mod b with the sign of a (truncating division); throws on a zero divisor.
int32_t CheckedMod(int32_t a, int32_t b);
