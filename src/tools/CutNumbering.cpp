/*
 * Walks the elements forward or backward, counts only those with pieces and stores the k-th
 * counted one's number at its own index, so the result stays in selection order.
 */
#include "tools/CutNumbering.h"

#include <limits>

CutNumbering::Result CutNumbering::Number(const std::vector<bool>& hasPieces, bool forward, int32_t haoStart,
                                          int32_t HaoStep)
{
    Result r;
    r.numbers.assign(hasPieces.size(), std::nullopt);
    if (HaoStep == 0)
        return r;
    const size_t n = hasPieces.size();
    int64_t k = 0;
    for (size_t step = 0; step < n; ++step) {
        const size_t i = forward ? step : n - 1 - step;
        if (!hasPieces[i])
            continue;
        ++k;
        // 64-bit: (k - 1) / -1 and a start near the limits cannot overflow.
        const int64_t number = int64_t(haoStart) + (k - 1) / int64_t(HaoStep);
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
            r.numbers[i] = static_cast<int32_t>(number);
    }
    r.counted = static_cast<int32_t>(k);
    return r;
}
