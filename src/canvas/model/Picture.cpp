#include "canvas/model/Picture.h"

#include <limits>

#include "foundation/Numeric.h"

int32_t Picture::HimetricOfPixels(int64_t pixels)
{
    // 2540 hundredths of a millimetre to the inch, 96 pixels to the inch.
    const double v = static_cast<double>(pixels) * 2540.0 / 96.0;
    const std::optional<int32_t> r = TryRoundHalfEven(v);
    if (!r)
        return v < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    return *r;
}
