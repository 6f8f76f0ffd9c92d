#pragma once
// Pieces several fuzz entries share: the round trip of a decoded record, a
// file written whole, a project with one group of lamps made once per
// process, and the store's byte limit for a segment.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "animation/AniGenFrame.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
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

// Writes the bytes as the whole file at path; false when that failed. A
// plain write: a save file's flush to the disk would take longer than most
// inputs.
inline bool WriteWhole(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 n = static_cast<qint64>(size);
    return f.write(reinterpret_cast<const char*>(data), n) == n && f.flush();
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

// A project whose group zu has lamps 1..lamps of one element each and the
// given number of blank segments, with the store's and the generators'
// hooks, made once per process: a fresh session and the store's tables over
// all groups take far longer than a paste. Restore() puts back all that a
// paste into that group changes: the group's record, the project's frame
// total and speed, the segment cursor and the change flag (the lamp tables
// and the other groups are only read).
class LampGroupProject {
public:
    LampGroupProject(int32_t zu, int32_t lamps, int32_t segments) : zu_(zu)
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        InstallAniGenHooks();
        InstallAniDesignHooks();
        for (int32_t hao = 1; hao <= lamps; ++hao)
            Grouping().Add(hao, zu, hao);
        AniDesign().AniModeInit(true);
        for (int32_t i = 0; i < segments; ++i)
            AniDesign().AddAin(zu);
        AniDesign().AniModeInit(true);
        AniDesign().isChange = false;
        group_ = MainData().Groups(zu);
        totalZhen_ = MainData().TotalZhen;
        speedIndex_ = MainData().SpeedIndex;
        cursor_ = CurrentAni();
    }

    void Restore() const
    {
        MainDataRecord& m = MainData();
        m.Groups(zu_) = group_;
        m.TotalZhen = totalZhen_;
        m.SpeedIndex = speedIndex_;
        CurrentAni() = cursor_;
        AniDesign().isChange = false;
    }

private:
    int32_t zu_;
    ZuRecord group_;
    int32_t totalZhen_ = 0;
    int32_t speedIndex_ = 0;
    AniCursor cursor_;
};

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
