/*
 * Checks the numeric helpers against fixed tables of inputs: rounding a double to a 32-bit integer
 * with ties to even, reading a number from the front of a string, and overflow-checked integer
 * arithmetic. Failures are expected as NumericError, except for TryRoundHalfEven, which reports
 * them as an empty optional.
 */
#include <gtest/gtest.h>

#include "foundation/Numeric.h"

TEST(Numeric, RoundHalfEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values just off the half,
    // such as 2.4999, round normally, and both ends of the int32 range must be reachable.
    const struct { double in; int32_t out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {6.5, 6}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {2147483647.0, 2147483647}, {-2147483648.0, INT32_MIN},
        {2147483647.4, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    // 2147483648.5 rounds to 2147483648, one past INT32_MAX, so it must throw rather than wrap.
    EXPECT_THROW(RoundHalfEven(2147483647.5 + 1), NumericError);
    EXPECT_THROW(RoundHalfEven(-2147483649.0), NumericError);
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), NumericError);
    EXPECT_FALSE(TryRoundHalfEven(1e300).has_value());
}

TEST(Numeric, LeadingNumber)
{
    const struct { const char* in; double out; } cases[] = {
        {"12", 12}, {"  12.5厘米", 12.5}, {"-3", -3}, {"+4", 4}, {"abc", 0}, {"", 0},
        {".5", 0.5}, {"1e3", 1000}, {"1e", 1}, {"2E-1x", 0.2}, {"7号", 7}, {"-", 0}, {"1.2.3", 1.2},
        {"0.5", 0.5}, {"12 34", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.in)), c.out) << c.in;
    EXPECT_EQ(LeadingInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(LeadingInt(QStringLiteral("99999999999")), 0);
}

TEST(Numeric, CheckedArithmetic)
{
    EXPECT_EQ(CheckedAdd(1, 2), 3);
    EXPECT_THROW(CheckedAdd(INT32_MAX, 1), NumericError);
    EXPECT_THROW(CheckedMul(65536, 65536), NumericError);
    EXPECT_THROW(CheckedDiv(1, 0), NumericError);
    // INT32_MIN / -1 has no int32 result. Division truncates toward zero, so -7 / 2 is -3, and the
    // remainder takes the dividend's sign, giving -1.
    EXPECT_THROW(CheckedDiv(INT32_MIN, -1), NumericError);
    EXPECT_EQ(CheckedDiv(-7, 2), -3);
    EXPECT_EQ(CheckedMod(-7, 2), -1);
    EXPECT_THROW(CheckedMod(3, 0), NumericError);
}
