#pragma once
// The drawing document file: our own versioned binary format in the record
// encoding (little-endian; Booleans as 16-bit -1/0; numbers of the page as
// 64-bit floats; texts as a 32-bit byte count and UTF-8 bytes; pictures as
// PNG bytes). It keeps every shape property, groups, pictures, the page
// settings, the guides and the ID counter. The clipboard uses the same
// shape records under its own header.
//
// Layout: "LUMIQUAD-DRAWING" (16 bytes), version (32-bit, 2), reserved
// (32-bit, 0), the page, the page's view (version 2 on: grid shown, snap,
// horizontal and vertical ruler, horizontal and vertical scroll bar, six
// Booleans), the horizontal then the vertical guides (count and positions),
// the ID counter, the shape count and the shapes. A group's record is
// followed by its base box and its members' records. Version 1, without the
// page's view, is still read (the view then stays as it was).
//
// The clipboard's shapes: "LUMIQUAD-SHAPES" header, its own version
// (32-bit, 1), the count and the shapes.
//
// Readers are bounded: every count is checked against the bytes left before
// anything is allocated, every value against its range, IDs must be unique
// and below the counter, and nothing may follow the last shape.
#include <QByteArray>
#include <vector>

#include "canvas/model/DocumentState.h"

class DocumentFile {
public:
    enum class Error { None, NotOurs, Version, Damaged };
    static constexpr int32_t kVersion = 2;
    static constexpr int32_t kOldestVersion = 1;
    static constexpr int32_t kShapesVersion = 1;
    static constexpr int kMaxDepth = 32;  // groups inside groups

    static QByteArray Encode(const DocumentState& state);
    // Decodes into out only when the whole buffer is sound.
    static bool Decode(const QByteArray& bytes, DocumentState& out, Error* error = nullptr);

    static QByteArray EncodeShapes(const std::vector<ShapePtr>& shapes);
    static bool DecodeShapes(const QByteArray& bytes, std::vector<ShapePtr>& out);
};
