#pragma once
// The play mode ("lumiquad --play FILE"): the window that shows a
// self-playing show file full screen. The stub at the head of such a file
// starts the program this way on the file itself. The show loops, with its
// music, until Esc is pressed or the window is clicked; where no music can
// play (see MusicPlay) it loops silent. A MIDI file is rendered first and
// joins the show when it is ready. A music list is never followed: it names
// files of the machine it was made on (the export puts none in).
#include <QByteArray>
#include <QWidget>
#include <memory>

class PictureBox;
class PlayerClock;
class MusicPlay;
class QTemporaryFile;
class zlAniNewPlayClass;

class FrmSelfPlay : public QWidget {
    Q_OBJECT
public:
    // Plays the show of the current session (see UseSelfPlayShow); music
    // holds the music file's bytes (none when empty), musicType its type
    // ("wma"). clock paces the player (the program's clock when null).
    FrmSelfPlay(const QByteArray& musicType, const QByteArray& music, std::unique_ptr<PlayerClock> clock = nullptr,
                QWidget* parent = nullptr);
    ~FrmSelfPlay() override;

    // Shows the window full screen, black around the show. Where the desktop
    // does not honour a full-screen request (no window manager, some kiosk
    // set-ups) it still covers the whole screen: it is placed over the
    // screen first.
    void ShowFullScreen();

    // Starts the show and its music. False when the show cannot be played
    // (a picture size the player cannot make).
    bool Start();

    zlAniNewPlayClass& Player() const { return *player_; }
    PictureBox& PicPlay() const { return *picPlay_; }
    // The music as handed to the media player: a private file in the work
    // folder, removed with the window. Empty without music.
    QString MusicPath() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void startMusic();
    void stopAll();

    PictureBox* picPlay_ = nullptr;
    std::unique_ptr<zlAniNewPlayClass> player_;
    QByteArray musicType_;
    QByteArray music_;
    std::unique_ptr<QTemporaryFile> musicFile_;
    // The music player, only while the show plays with music.
    std::unique_ptr<MusicPlay> media_;
};

// Reads the self-playing file at path, shows it full screen and runs the
// event loop until the window closes or the process gets SIGINT, SIGTERM or
// SIGHUP. A file that cannot be read gets a message naming it and the fault,
// on stderr and in a box, and the result is 1; otherwise 0.
int RunSelfPlay(const QString& path);
