// The programmer's answer ("result.bin") on arbitrary bytes, read the way the
// chip writer reads it from its folder: an answer exactly when there is a
// byte, and a reason that is bounded text without control characters, so
// that nothing of the file but plain lines reaches the message box.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "output/ProgramerBridge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const BridgeResult r = ReadBridgeResult(bytes);
    if (r.Answer.has_value() != (size > 0) || (r.Answer && *r.Answer != data[0]))
        __builtin_trap();
    if (r.Why.size() > kMaxResultReason || r.Why != r.Why.trimmed() || r.Why.contains(QStringLiteral("\n\n")))
        __builtin_trap();
    for (const QChar c : r.Why)
        if (c != u'\n' && (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format))
            __builtin_trap();
    return 0;
}
