// The programmer's port file ("com.sys") on arbitrary bytes: always one of
// the two ports, the first one for anything but a leading 2.
#include "FuzzSupport.h"
#include "output/ProgrammerPort.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!fuzz_support::WriteWhole(PortFilePath(dir.path()), data, size))
        return 0;
    const uint8_t port = ReadProgrammerPort(dir.path());
    const uint8_t expected = size > 0 && data[0] == 2 ? 2 : 1;
    if (port != expected)
        __builtin_trap();
    return 0;
}
