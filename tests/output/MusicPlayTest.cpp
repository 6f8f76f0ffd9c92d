// The music beyond single files: the reader of music lists, the real
// fluidsynth rendering a MIDI file, and a list's entries played in order
// through a recorder in the player's place, finished step by step.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>

#include "MusicFiles.h"
#include "output/MidiRender.h"
#include "output/MusicPlaylist.h"
#include "output/widgets/MusicPlay.h"

namespace music_test {
namespace {

// A folder with the files the lists name.
class MusicListFolder : public ::testing::Test {
protected:
    // Creates every file the list cases point at: one-byte a.mp3, sub/b.wav and other.m3u, a WAV
    // with a non-ASCII name, and tune.mid holding Midi(). A failed ASSERT stops SetUp, so a broken
    // folder fails the test instead of giving misleading parse results.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        for (const char* name : {"a.mp3", "sub/b.wav", "other.m3u"})
            ASSERT_TRUE(WriteFile(dir.filePath(QString::fromUtf8(name)), "x"));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("歌.wav")), "x"));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("tune.mid")), Midi()));
    }
    QByteArray Abs(const char* name) const { return QFile::encodeName(dir.filePath(QString::fromUtf8(name))); }

    QTemporaryDir dir;
};

TEST_F(MusicListFolder, ReaderTakesLocalEntriesInOrderAndPassesOverTheRest)
{
    QByteArray pastTheLines;
    for (int k = 1; k < 10000; ++k)
        pastTheLines += "#\n";
    pastTheLines += "a.mp3\nsub/b.wav\n";  // lines 10,000 and 10,001
    // "a.mp3\n" is 6 bytes, and the filler is (1 << 20) - 6 + 1 = 1,048,571 bytes, so the total is
    // one byte over 1 << 20. The expected empty result with one note means the whole input is
    // refused rather than cut short.
    QByteArray tooLarge = "a.mp3\n";
    tooLarge += QByteArray((1 << 20) - tooLarge.size() + 1, '#');

    // Holds the bytes given to Parse, the expected entries as paths relative to the folder, and
    // how many Notes the reader should leave.
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList entries;  // below the folder
        int notes;
    };
    // Duplicates stay in the order given, and ./sub/../a.mp3 resolves to a.mp3. In the mixed row,
    // each of the five rejected lines (URL, missing file, nested list, drive path, remote host)
    // leaves one note, and only a.mp3 passes.
    const Case cases[] = {
        {"comments and blanks", "#EXTM3U\n\n#EXTINF:12,Song\n  a.mp3  \n   \n# sub/b.wav\n", {"a.mp3"}, 0},
        {"relative, Windows separators, absolute, file URL",
         "a.mp3\r\nsub\\b.wav\r\n" + Abs("sub/b.wav") + "\r\nfile://" + Abs("a.mp3") + "\r\n./sub/../a.mp3",
         {"a.mp3", "sub/b.wav", "sub/b.wav", "a.mp3", "a.mp3"},
         0},
        {"UTF-8 name after a byte order mark", "\xEF\xBB\xBF\xE6\xAD\x8C.wav\n", {"歌.wav"}, 0},
        {"code page 936 name", "#\xB8\xE8\n\xB8\xE8.wav\n", {"歌.wav"}, 0},
        {"file URL with an encoded name", "file://" + QFile::encodeName(dir.path()) + "/%E6%AD%8C.wav\n", {"歌.wav"}, 0},
        {"other URLs, missing files, a nested list, a drive, a remote host",
         "http://example.com/a.mp3\nnothere.mp3\nother.m3u\nC:\\Music\\a.mp3\nfile://server/a.mp3\na.mp3\n",
         {"a.mp3"},
         5},
        {"bytes that are no names", QByteArray("\0\0\xFF\n", 4), {}, 1},
        {"lines past the limit", pastTheLines, {"a.mp3"}, 1},
        {"larger than the limit", tooLarge, {}, 1},
        {"empty", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the folder that relative entries resolve against.
        const MusicPlaylist list = MusicPlaylist::Parse(c.bytes, dir.path());
        // Expected paths are joined with dir.filePath, so entries must come back absolute:
        // "sub/b.wav" becomes dir.path() + "/sub/b.wav".
        QStringList expected;
        for (const QString& e : c.entries)
            expected << dir.filePath(e);
        EXPECT_EQ(list.Entries, expected);
        // On a mismatch, the notes are printed one per line to show what the reader rejected.
        EXPECT_EQ(list.Notes.size(), c.notes) << list.Notes.join(u'\n').toStdString();
    }
}

// The peak of a 16-bit PCM WAV's samples; -1 when it has no data chunk.
int WavPeak(const QByteArray& wav)
{
    // Walks the RIFF chunks from byte 12, past the "RIFF", size and "WAVE" header. Each chunk is a
    // 4-byte id, a little-endian 32-bit size, then its body, so at least 8 bytes must remain.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const qsizetype size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (wav.mid(at, 4) == "data") {
            int peak = 0;
            // Reads up to the declared size but never past the buffer's end, so a truncated data
            // chunk gives the peak of the samples that are present.
            for (qsizetype i = at + 8; i + 2 <= std::min(wav.size(), at + 8 + size); i += 2)
                peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + i))));
            return peak;
        }
        // A body of odd size is followed by a pad byte: a chunk of size 5 advances 8 + 5 + 1 = 14
        // bytes.
        at += 8 + size + (size & 1);
    }
    return -1;
}

TEST(MidiRender, FluidsynthRendersAMidiFileIntoAWavWithSound)
{
    LQ_SKIP_WITHOUT_MIDI_RENDERER();
    QTemporaryDir dir;
    const QString midi = dir.filePath(QStringLiteral("tune.mid"));
    ASSERT_TRUE(WriteFile(midi, Midi()));
    auto render = std::make_unique<MidiRender>();
    bool done = false;
    bool ok = false;
    QString why;
    // The callback runs later with success and a reason, and WaitFor spins until it sets done. The
    // third argument receives the reason if Start fails at once.
    ASSERT_TRUE(render->Start(midi, [&](bool o, const QString& w) {
            done = true;
            ok = o;
            why = w;
        }, &why))
        << why.toStdString();
    ASSERT_TRUE(WaitFor([&] { return done; }));
    ASSERT_TRUE(ok) << why.toStdString();
    const QString wav = render->WavPath();
    // While the render object lives, exactly one work file exists.
    EXPECT_EQ(RenderFiles(), QStringList{QFileInfo(wav).fileName()});
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A peak above 100 demands real sound, not merely a valid WAV.
    EXPECT_GT(WavPeak(f.readAll()), 100);  // silence is 0
    f.close();
    // The file is closed first; destroying the render must then remove its WAV.
    render.reset();
    EXPECT_FALSE(QFileInfo::exists(wav));
}

TEST(MidiRender, FailuresSayWhyAndLeaveNoWorkFile)
{
    QTemporaryDir dir;
    const QString midi = dir.filePath(QStringLiteral("broken.mid"));
    ASSERT_TRUE(WriteFile(midi, "not a MIDI file"));
    {
        // No fluidsynth on the path: nothing starts.
        const QByteArray path = qgetenv("PATH");
        // With PATH pointing at the empty temporary folder, fluidsynth cannot be found. PATH is
        // restored right after Start, before the second half needs the real program.
        qputenv("PATH", QFile::encodeName(dir.path()));
        MidiRender render;
        QString why;
        // When Start fails, the callback must never run.
        EXPECT_FALSE(render.Start(midi, [](bool, const QString&) { ADD_FAILURE(); }, &why));
        qputenv("PATH", path);
        EXPECT_EQ(why, QStringLiteral("the program fluidsynth is not installed (Debian package fluidsynth)"));
        EXPECT_TRUE(RenderFiles().isEmpty());
    }

    // fluidsynth refuses the file.
    LQ_SKIP_WITHOUT_MIDI_RENDERER();
    {
        MidiRender render;
        bool done = false;
        bool ok = true;
        QString why;
        // Start succeeds because fluidsynth exists; the refusal arrives later through the
        // callback.
        ASSERT_TRUE(render.Start(midi, [&](bool o, const QString& w) {
            done = true;
            ok = o;
            why = w;
        }));
        ASSERT_TRUE(WaitFor([&] { return done; }));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(why.startsWith(QStringLiteral("fluidsynth failed"))) << why.toStdString();
    }
    // Once both render objects are gone, neither run has left a work file.
    EXPECT_TRUE(RenderFiles().isEmpty());
}

TEST_F(MusicListFolder, ListEntriesPlayInOrderOnceWithMidiRenderedInItsTurn)
{
    LQ_SKIP_WITHOUT_MIDI_RENDERER();
    // RecorderGuard puts a recorder in the player's place that appends to log.calls; log.live
    // points at the recorder currently alive.
    MusicLog log;
    RecorderGuard recorder(log);
    const QString list = dir.filePath(QStringLiteral("list.m3u"));
    ASSERT_TRUE(WriteFile(list, "#EXTM3U\na.mp3\ntune.mid\nmissing.mp3\nother.m3u\nsub/b.wav\n"));
    // Stderr is captured so the notes about passed-over entries can be checked at the end.
    testing::internal::CaptureStderr();
    auto music = MusicPlay::Start(list, true);  // a list plays once all the same
    ASSERT_TRUE(music);
    // Start makes the player, loads the first entry and plays it before returning.
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("made"),
                                      QStringLiteral("file ") + dir.filePath(QStringLiteral("a.mp3")),
                                      QStringLiteral("play")}));

    // a.mp3 ends; tune.mid is rendered, then plays on the same player.
    ASSERT_TRUE(log.live);
    // Ending a.mp3 brings up tune.mid, whose render runs asynchronously, so the test waits for
    // five calls: made, file, play, file of the WAV, play.
    log.live->Finished(true);
    ASSERT_TRUE(WaitFor([&] { return log.calls.size() == 5; }));
    // "file " is 5 characters, so mid(5) is the rendered WAV's path.
    const QString wav = log.calls[3].mid(5);
    EXPECT_EQ(log.calls[3], QStringLiteral("file ") + wav);
    EXPECT_EQ(QFileInfo(wav).path(), Folders::WorkDir());
    EXPECT_TRUE(QFileInfo(wav).fileName().startsWith(QStringLiteral("Midi-")));
    EXPECT_EQ(log.calls[4], QStringLiteral("play"));

    // Its end: the missing file and the nested list are passed over.
    ASSERT_TRUE(log.live);
    // A single event pass after the MIDI ends passes over missing.mp3 and other.m3u and lands on
    // sub/b.wav. The rendered WAV is deleted once its turn is over.
    log.live->Finished(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.calls.mid(5), QStringList({QStringLiteral("file ") + dir.filePath(QStringLiteral("sub/b.wav")),
                                             QStringLiteral("play")}));
    EXPECT_FALSE(QFileInfo::exists(wav));

    // The last entry's end ends the music: the player goes.
    ASSERT_TRUE(log.live);
    // The last entry's end destroys the player: "gone" is logged and log.live becomes null.
    log.live->Finished(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.calls.mid(7), QStringList{QStringLiteral("gone")});
    EXPECT_EQ(log.live, nullptr);
    // Resetting music after the list has ended adds no call, so the count stays at 8.
    music.reset();
    EXPECT_EQ(log.calls.size(), 8);
    // Exactly two notes are expected, each naming the list's path and the entry passed over.
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(err,
              QStringLiteral("lumiquad: the music list %1: no such file, passed over: missing.mp3\n"
                             "lumiquad: the music list %1: a list in the list is not followed: other.m3u\n")
                  .arg(list));
}

}  // namespace
}  // namespace music_test
