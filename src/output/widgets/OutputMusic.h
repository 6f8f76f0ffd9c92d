#pragma once
// The music played along with a show (the output window, the play mode): a
// file, start and stop. A file that is missing or cannot be played is passed
// over and the show plays without music. The program plays through Qt
// Multimedia's FFmpeg back end; tests put a recorder in its place through
// Maker.
//
// A player exists only while music plays: Start makes one when the show (or
// a music choice) starts, its owner drops it at stop and close. Where no
// music can play, on a machine without an audio output device or when the
// media back end cannot be loaded, Start makes none: one line on stderr says
// why and the show plays silent. (Qt Multimedia 6.4 ends the process when its
// back end cannot be loaded and crashes when it plays without an output
// device, so both are checked before anything of it is made.)
#include <QString>
#include <functional>
#include <memory>

class OutputMusic {
public:
    virtual ~OutputMusic() = default;
    // The file to play next; a failure is ignored.
    virtual void SetFile(const QString& path) = 0;
    // Plays the file from its start; a failure is ignored.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Plays the file over and over (the play mode's music).
    virtual void SetLooping(bool) {}

    // A player playing path (over and over when looping): Maker's when set,
    // else Qt Multimedia's; none when the file is missing or no music can
    // play here.
    static std::unique_ptr<OutputMusic> Start(const QString& path, bool looping = false);
    static inline std::function<std::unique_ptr<OutputMusic>()> Maker;

    // Chooses the media back end for the process: Qt Multimedia's FFmpeg back
    // end, which plays the music formats offered (mp3, wav, wma) with the
    // FFmpeg libraries the program already uses, unless the user named one in
    // QT_MEDIA_BACKEND. Called at start-up, before the application object.
    static void ChooseBackEnd();
    // Whether music can play here; otherwise why not.
    static bool CanPlay(QString* why = nullptr);
};
