// The bridge's check of the exchange files on arbitrary bytes (config.bin
// the first three, data.bin the rest): it must not fail, and what it accepts
// must be an ordinary image or a full-colour image whose length field is its
// size less the final byte.
#include <cstddef>
#include <cstdint>

#include "output/ProgramerBridge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!CheckExchangeBuffer(data, size).isEmpty())
        return 0;
    const size_t image = size - 3;
    if (image == 8192)
        return 0;
    const uint32_t length = data[3] | data[4] << 8 | data[5] << 16 | uint32_t(data[6]) << 24;
    if (length != image - 1)
        __builtin_trap();
    return 0;
}
