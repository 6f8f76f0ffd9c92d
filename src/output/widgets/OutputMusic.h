#pragma once
// The player of the music played along with a show (the output window, the
// play mode): a file, start and stop, and word when the file played to its
// end. MusicPlay drives it: one file, a MIDI file rendered first, or a
// list's entries in turn. The program plays through Qt Multimedia's FFmpeg
// back end; tests put a recorder in its place through Maker.
//
// A player exists only while music plays: MusicPlay makes one when the
// first file is ready and drops it at stop and close. Where no music can
// play, on a machine without an audio output device or when the media back
// end cannot be loaded, none is made: one line on stderr, once a run, says
// why, and the show plays silent. (Qt Multimedia 6.4 ends the process when
// its back end cannot be loaded and crashes when it plays without an output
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
    // Called by the player when the file played to its end (played) or
    // turned out unplayable. The owner may drop the player only after the
    // call has returned.
    std::function<void(bool played)> Finished;

    // A new player: Maker's when set, else Qt Multimedia's on the default
    // audio output (where CanPlay said yes).
    static std::unique_ptr<OutputMusic> Make();
    static inline std::function<std::unique_ptr<OutputMusic>()> Maker;

    // Chooses the media back end for the process: Qt Multimedia's FFmpeg back
    // end, which plays the music formats offered (mp3, wav, wma) with the
    // FFmpeg libraries the program already uses, unless the user named one in
    // QT_MEDIA_BACKEND. Called at start-up, before the application object.
    static void ChooseBackEnd();
    // Whether music can play here; otherwise why not.
    static bool CanPlay(QString* why = nullptr);
    // One line about the music on stderr.
    static void Say(const QString& line);
};
