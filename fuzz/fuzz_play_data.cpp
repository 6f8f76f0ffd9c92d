// The play-data reader on arbitrary bytes: it must either refuse them with
// RecordError or give a record that writes back to the same bytes; a small
// accepted show is then composed by the compositor and by the plain rules,
// which must agree.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "player/FrameCompositor.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayDataRecord record;
    RecordReader r(data, size);
    try {
        ReadField(r, record);
    } catch (const RecordError&) {
        return 0;
    }
    const QByteArray again = EncodePlayData(record);
    if (static_cast<size_t>(again.size()) != r.Position() || std::memcmp(again.constData(), data, r.Position()) != 0)
        __builtin_trap();

    if (record.Width < 1 || int64_t(record.Width) * record.Height > 4096)
        return 0;
    FrameCompositor compositor;
    compositor.Prepare(record);
    FrameBuffer plain;
    if (!plain.Create(record.Width, record.Height))
        return 0;
    for (size_t i = 0; i < plain.SizeImage(); ++i)
        plain.Bits()[i] = static_cast<uint8_t>(i * 37);
    FrameBuffer quick = plain;
    FlowLineGroups flows;
    for (int32_t g = 1; g <= 120; g += 2)
        flows.Set(g, true);
    for (int mode = 0; mode < 4; ++mode) {
        record.LayerBlend = (mode & 1) ? -1 : 0;
        record.OutputQuality = mode >> 1;
        for (int32_t f = 0; f <= 3; ++f) {
            const CompositeSwitches sw = CompositeSwitches::Of(record);
            for (int32_t i = 1; i <= record.Elements.UBound(); ++i)
                CompositeElement(plain, record.Elements(i), f, sw, flows);
            compositor.CompositeFrame(quick, record, f, flows);
            if (!(quick == plain))
                __builtin_trap();
        }
    }
    return 0;
}
