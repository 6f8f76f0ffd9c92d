#pragma once
// The music of a show while it plays (the output window's show and its
// preview of a music choice, the play mode): one music file; a MIDI file,
// rendered into a WAV first (MidiRender), which joins the show once it is
// ready; or a music list's entries one after the other, once
// (MusicPlaylist), MIDI entries rendered in their turn.
//
// It makes its player (OutputMusic) when the first file is ready to play and
// drops it when the last file has played. Dropping the music stops it, kills
// a render still running and removes the render's WAV. Where no music can
// play (OutputMusic::CanPlay) nothing is made and nothing rendered; a list,
// entry or MIDI file passed over gets one line on stderr, and the show plays
// on, silent where nothing plays.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class MidiRender;
class OutputMusic;

class MusicPlay {
public:
    // The music of path, started: a list when path names one; looping plays
    // a single file over and over (a list plays once). None when the file is
    // missing or nothing of it can play.
    static std::unique_ptr<MusicPlay> Start(const QString& path, bool looping = false);
    ~MusicPlay();
    MusicPlay(const MusicPlay&) = delete;
    MusicPlay& operator=(const MusicPlay&) = delete;

private:
    MusicPlay(const QStringList& files, bool looping);
    // Plays or renders the next file that can play; at the end of the files
    // the player goes.
    void Next();
    void PlayFile(const QString& file);
    // The player's file ended: played to its end, or unplayable.
    void Ended(bool played);
    void Rendered(bool ok, const QString& why);

    QStringList files_;
    qsizetype next_ = 0;
    bool looping_ = false;
    std::unique_ptr<OutputMusic> player_;
    std::unique_ptr<MidiRender> render_;  // the MIDI file rendering or playing
    QObject steps_;                       // the steps due from the event loop go with it
};
