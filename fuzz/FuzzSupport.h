#pragma once
// Pieces several fuzz entries share: the round trip of a decoded record, a
// file written whole, a fresh project with one group of lamps, and the store's
// byte limit for a segment.
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "animation/AniGenFrame.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniRecord.h"
#include "core/zlGroupingClass.h"
#include "foundation/RecordError.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"

#include "ProjectFixture.h"

namespace fuzz_support {

// Decodes the bytes; a record that decodes must encode to exactly them.
template <class Decode, class Encode>
void CheckRoundTrip(const QByteArray& bytes, Decode decode, Encode encode)
{
    try {
        if (encode(decode(bytes)) != bytes)
            __builtin_trap();
    } catch (const RecordError&) {
    }
}

// Writes the bytes as the whole file at path; false when that failed.
inline bool WriteWhole(const QString& path, const uint8_t* data, size_t size)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return f.commit();
}

// Writes the bytes to a file of that name in a folder of the run and reads it
// with read(path), its messages answered by the scripted prompts.
template <class Read>
void ReadFromDisk(const QByteArray& bytes, const QString& fileName, Read read)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    if (!WriteWhole(path, reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())))
        return;
    ScriptedPromptsGuard prompts;
    read(path);
}

// A fresh project whose group zu has lamps 1..lamps of one element each,
// with the store's and the generators' hooks.
inline void FreshProjectWithLamps(int32_t zu, int32_t lamps)
{
    Session::Reset();
    Session::CollectRetired();
    MakeFreshProject();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    for (int32_t hao = 1; hao <= lamps; ++hao)
        Grouping().Add(hao, zu, hao);
    AniDesign().AniModeInit(true);
}

// Traps when the segment's frames are more than the store takes.
inline void CheckPlaneBytes(const AniRecord& a)
{
    int64_t bytes = 0;
    for (const LampFrames& lamp : a.Frames.Storage())
        bytes += static_cast<int64_t>(lamp.Colors.Size() * sizeof(int32_t));
    if (bytes > AniGenFrame::kMaxPlaneBytes)
        __builtin_trap();
}

}  // namespace fuzz_support
