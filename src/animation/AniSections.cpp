/*
 * Computes a section's step count and length from L and N using checked division and rounding, and
 * the frames a gradient adds to a period.
 */
#include "animation/AniSections.h"

AniSections::AniSections(int32_t lamps, int32_t count)
    : lamps_(lamps), count_(count)
{
    // Worked case, L = 25 and N = 2: the quotient 12.5 gives 13 steps (12.501 rounded) but a
    // length of 12 (an exact half goes to the even neighbour).
    const double perSection = AniGenFrame::Quotient(lamps, count);
    steps_ = AniGenFrame::Round(perSection + 0.001);
    length_ = AniGenFrame::Round(perSection);
}

int32_t AniSections::GradientFactor(int32_t gradientType)
{
    if (gradientType == 0)
        return 0;
    return (gradientType & 2) != 0 ? 1 : 2;
}

int32_t AniSections::GradientFrames(const AniEditPara& block, int32_t divisor)
{
    const double k = GradientFactor(block.GradientType);
    // The product is divided in double before rounding; for example, k = 1 with 5 levels and
    // divisor 2 gives 2.5, which rounds to 2.
    return AniGenFrame::Round(k * block.GradientLevels / divisor);
}
