#pragma once
// A MIDI file made playable: the music player plays no MIDI, so the
// fluidsynth program renders the file with a General MIDI sound font into a
// WAV, a private file of the work folder, which the player then plays. The
// render runs beside the program (its own process, started without a
// shell) and the event loop goes on meanwhile; its end is reported to the
// callback given to Start, later, from the event loop.
//
// Destroying the render kills a fluidsynth still running and removes the
// WAV. A render whose WAV grows past kMaxWavBytes (a MIDI file of hours,
// made or broken so) is stopped and fails, so it never fills the disk.
#include <QString>
#include <functional>
#include <memory>

class QProcess;
class QTemporaryFile;
class QTimer;

class MidiRender {
public:
    // The WAV fluidsynth writes: CD quality, 44,100 Hz, stereo, 16 bits.
    static constexpr int kSampleRate = 44100;
    static constexpr qint64 kWavBytesPerMinute = qint64(kSampleRate) * 2 * 2 * 60;
    // Half an hour of music.
    static constexpr int kMaxMinutes = 30;
    static constexpr qint64 kMaxWavBytes = kWavBytesPerMinute * kMaxMinutes;

    // ok: the WAV is complete; otherwise why not.
    using Done = std::function<void(bool ok, const QString& why)>;

    MidiRender();
    ~MidiRender();
    MidiRender(const MidiRender&) = delete;
    MidiRender& operator=(const MidiRender&) = delete;

    // Whether path names a MIDI file (".mid", ".midi", any case).
    static bool IsMidi(const QString& path);
    // The General MIDI sound font fluidsynth renders with; empty when none
    // is installed.
    static QString SoundFont();

    // Starts rendering midi. False, with why, when no render can start (no
    // fluidsynth, no sound font, no work file); otherwise done is called
    // once, unless the render is destroyed first.
    bool Start(const QString& midi, Done done, QString* why = nullptr);
    // The WAV being written, complete once done said ok.
    QString WavPath() const;

private:
    void Finish(bool ok, const QString& why);
    void CheckSize();

    std::unique_ptr<QTemporaryFile> wav_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTimer> sizeCheck_;
    QByteArray errorTail_;  // the end of fluidsynth's messages
    Done done_;
};
