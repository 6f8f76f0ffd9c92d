// A picture file (bitmap, JPEG, GIF, PNG, metafile) on arbitrary bytes, as
// inserting a picture loads it: refused with a reason, or a picture.
#include <cstddef>
#include <cstdint>

#include "canvas/formats/PictureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Picture picture;
    PictureLoader::Error error = PictureLoader::Error::None;
    const bool loaded = PictureLoader::LoadBytes(bytes, picture, &error);
    if (loaded != (error == PictureLoader::Error::None) || loaded == picture.IsNull())
        __builtin_trap();
    return 0;
}
