#pragma once
// What the music tests share: a MIDI file they write, a recorder in the
// music player's place, the MIDI renders' work files and the fluidsynth
// processes of this test program, a wait for a render, and the skip of the
// tests that render MIDI where fluidsynth or its sound font is missing.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "foundation/Folders.h"
#include "output/MidiRender.h"
#include "output/widgets/OutputMusic.h"

namespace music_test {

// A render is waited for in event rounds up to this bound, far beyond what
// one takes on the slowest machine; nothing depends on how fast it is.
constexpr int kRenderBoundMs = 120000;

// A MIDI file (format 0, 96 ticks a quarter): one piano note, middle C,
// held for `quarters` quarter notes of usPerQuarter microseconds.
inline QByteArray Midi(int quarters = 1, uint32_t usPerQuarter = 500000)
{
    const uint32_t ticks = uint32_t(quarters) * 96;
    QByteArray track;
    auto put = [&track](std::initializer_list<int> bytes) {
        for (int b : bytes)
            track.append(char(b));
    };
    put({0x00, 0xFF, 0x51, 0x03, int(usPerQuarter >> 16) & 0xFF, int(usPerQuarter >> 8) & 0xFF,
         int(usPerQuarter) & 0xFF});             // tempo
    put({0x00, 0xC0, 0x00});                     // piano
    put({0x00, 0x90, 60, 100});                  // note on
    put({0x80 | (int(ticks >> 14) & 0x7F), 0x80 | (int(ticks >> 7) & 0x7F), int(ticks) & 0x7F});  // delta
    put({0x80, 60, 0});                          // note off
    put({0x00, 0xFF, 0x2F, 0x00});               // end of track
    QByteArray midi("MThd");
    auto put32 = [&midi](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            midi.append(char((v >> shift) & 0xFF));
    };
    put32(6);
    midi.append("\x00\x00\x00\x01\x00\x60", 6);  // format 0, one track, 96 ticks a quarter
    midi.append("MTrk");
    put32(uint32_t(track.size()));
    return midi + track;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The WAVs of MIDI renders in the work folder.
inline QStringList RenderFiles()
{
    return QDir(Folders::WorkDir()).entryList({QStringLiteral("Midi-*.wav")}, QDir::Files);
}

// The fluidsynth processes this program started and has not yet reaped.
inline int FluidsynthChildren()
{
    int n = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ..."
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == "fluidsynth" && rest.size() > 1 && rest[1].toLong() == getpid())
            ++n;
    }
    return n;
}

// One render's WAV is written whole: it holds samples and no fluidsynth runs.
inline bool RenderWritten()
{
    const QStringList files = RenderFiles();
    return files.size() == 1 && QFileInfo(QDir(Folders::WorkDir()).filePath(files.front())).size() > 44
        && FluidsynthChildren() == 0;
}

// Event rounds until done() holds, within kRenderBoundMs; its last answer.
inline bool WaitFor(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, kRenderBoundMs);
}

// Empty when MIDI files can be rendered here; otherwise the reason to skip.
inline std::string MissingMidiRenderer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("fluidsynth")).isEmpty())
        return "needs the program fluidsynth (Debian package fluidsynth, installed by ./test.sh); "
               "it is not installed";
    if (MidiRender::SoundFont().isEmpty())
        return "needs a General MIDI sound font (Debian package timgm6mb-soundfont, installed by "
               "./test.sh); none is installed";
    return {};
}

#define LQ_SKIP_WITHOUT_MIDI_RENDERER()                                                   \
    do {                                                                                  \
        if (const std::string why = music_test::MissingMidiRenderer(); !why.empty())      \
            GTEST_SKIP() << why;                                                          \
    } while (0)

// What the music asked of its player, in order: "made" when a player was
// made, "looping" only when set, "gone" when it was dropped.
struct MusicLog {
    QStringList calls;
    OutputMusic* live = nullptr;  // the player last made, while it exists

    // The players that exist now.
    qsizetype Players() const
    {
        return calls.count(QStringLiteral("made")) - calls.count(QStringLiteral("gone"));
    }
};

class RecordedMusic : public OutputMusic {
public:
    explicit RecordedMusic(MusicLog& log) : log_(log)
    {
        log_.calls << QStringLiteral("made");
        log_.live = this;
    }
    ~RecordedMusic() override
    {
        log_.calls << QStringLiteral("gone");
        if (log_.live == this)
            log_.live = nullptr;
    }
    void SetFile(const QString& path) override { log_.calls << QStringLiteral("file ") + path; }
    void Play() override { log_.calls << QStringLiteral("play"); }
    void Stop() override { log_.calls << QStringLiteral("stop"); }
    void SetLooping(bool on) override
    {
        if (on)
            log_.calls << QStringLiteral("looping");
    }

private:
    MusicLog& log_;
};

// Puts a recorder in the player's place while it lives.
struct RecorderGuard {
    explicit RecorderGuard(MusicLog& log)
    {
        OutputMusic::Maker = [&log] { return std::make_unique<RecordedMusic>(log); };
    }
    ~RecorderGuard() { OutputMusic::Maker = nullptr; }
};

}  // namespace music_test
