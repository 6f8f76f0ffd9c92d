#pragma once
// Loads a picture file: Windows bitmaps, JPEG, GIF (its first frame), PNG
// and the other formats Qt reads, and Windows metafiles (EMF, WMF) through
// MetafileReader. The format is told by the file's content, not its name.
//
// A file is checked whole before it is taken: a bitmap whose pixels end
// early, a JPEG without its end marker, a GIF or PNG whose blocks run past
// the end, a metafile without its end record are refused as truncated, so a
// picture never comes in half grey.
//
// Size: a bitmap's pixels at 96 dots per inch; a metafile's own frame.
// Metafiles are drawn into a picture of twice their pixels at 96 dots per
// inch, the longer side at most kMaxMetafileSide.
#include <QByteArray>
#include <QString>

#include "canvas/model/Picture.h"

class PictureLoader {
public:
    enum class Error { None, CannotRead, NotPicture, Truncated, Damaged };
    static constexpr int kMaxMetafileSide = 2048;
    static constexpr qint64 kMaxFileBytes = qint64(512) << 20;

    static bool LoadFile(const QString& path, Picture& out, Error* error = nullptr);
    static bool LoadBytes(const QByteArray& bytes, Picture& out, Error* error = nullptr);
    // What to tell the user.
    static QString Message(Error e);
    // Loads the file; on failure shows the reason (warning, through the
    // program's prompts) and gives false.
    static bool LoadOrReport(const QString& path, Picture& out);
};
