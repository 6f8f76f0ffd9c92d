// The flow-list reader on arbitrary bytes (see FlowTableFuzz.h).
#include <cstddef>
#include <cstdint>

#include "FlowTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!FlowTableFuzzOne(data, size))
        __builtin_trap();
    return 0;
}
