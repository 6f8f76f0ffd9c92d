// The play mode's reader of self-playing show files on arbitrary bytes: the
// bytes are either refused (the show keeps what it had) or give a show whose
// play data, flow list and music are exactly the bytes the header's lengths
// name, so that the show writes back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "output/SelfPlayFile.h"

namespace {

bool Same(const QByteArray& bytes, const uint8_t* data)
{
    return bytes.isEmpty() || std::memcmp(bytes.constData(), data, static_cast<size_t>(bytes.size())) == 0;
}

// False when the reader broke its contract.
bool SelfPlayFuzzOne(const uint8_t* data, size_t size)
{
    SelfPlayShow show;
    show.Music = QByteArray("kept");
    if (!ReadSelfPlayBytes(data, size, show))
        return show.Music == QByteArray("kept") && show.Flows == FlowTable::Blank();
    using namespace SelfPlayLayout;
    const QByteArray play = EncodePlayData(show.Play);
    const QByteArray flows = EncodeFlowTable(show.Flows);
    const size_t end = static_cast<size_t>(kPlayDataAt) + static_cast<size_t>(play.size())
        + static_cast<size_t>(flows.size()) + static_cast<size_t>(show.Music.size());
    if (end != size)
        return false;
    const uint8_t* at = data + kPlayDataAt;
    if (!Same(play, at) || !Same(flows, at + play.size()) || !Same(show.Music, at + play.size() + flows.size()))
        return false;
    return show.Music.isEmpty() == show.MusicType.isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!SelfPlayFuzzOne(data, size))
        __builtin_trap();
    return 0;
}
