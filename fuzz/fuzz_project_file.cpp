// The project-file reader on arbitrary bytes: it must either refuse the
// bytes with RecordError or return a project that writes back and reads
// again to the same document and record.
#include <cstddef>
#include <cstdint>

#include "core/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray document;
    MainDataRecord record;
    try {
        ProjectFile::Decode(data, size, document, record);
    } catch (const RecordError&) {
        return 0;
    }
    RecordWriter w;
    ProjectFile::Encode(w, document, record);
    QByteArray document2;
    MainDataRecord record2;
    ProjectFile::Decode(w.Buffer().data(), w.Size(), document2, record2);
    if (document2 != document || !(record2 == record))
        __builtin_trap();
    return 0;
}
