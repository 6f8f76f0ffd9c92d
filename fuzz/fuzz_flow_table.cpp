// The flow-list reader on arbitrary bytes: the bytes are either refused whole
// (the table keeps what it had) or give a table that writes back to the same
// bytes; every record of an accepted table is then drawn for a few frames and
// zooms onto a small picture, which must neither crash nor hang.
#include <QImage>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "anidesign/FlowModule.h"
#include "anidesign/FlowRecord.h"

namespace {

// False when the reader broke its contract.
bool FlowTableFuzzOne(const uint8_t* data, size_t size)
{
    FlowTable table = FlowTable::Blank();
    const FlowTable before = table;
    if (!DecodeFlowTable(data, size, table))
        return table == before;
    const QByteArray again = EncodeFlowTable(table);
    if (static_cast<size_t>(again.size()) != size || (size && std::memcmp(again.constData(), data, size) != 0))
        return false;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(0);
    // Every item the list holds; a list never dimensioned holds none.
    for (const FlowRecord& item : table.Items.Storage())
        for (int32_t frame : {0, 1, 2, 7, INT32_MIN, INT32_MAX})
            for (int32_t zoom : {1, 100, 250})
                DrawFlowPreviewFrame(picture, item, frame, zoom);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!FlowTableFuzzOne(data, size))
        __builtin_trap();
    return 0;
}
