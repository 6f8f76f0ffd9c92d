#include "output/widgets/MusicPlay.h"

#include <QFileInfo>
#include <QMetaObject>
#include <utility>

#include "output/MidiRender.h"
#include "output/MusicPlaylist.h"
#include "output/widgets/OutputMusic.h"

std::unique_ptr<MusicPlay> MusicPlay::Start(const QString& path, bool looping)
{
    // Where tests put a recorder in the player's place, music plays anywhere.
    if (!OutputMusic::Maker) {
        if (!QFileInfo(path).isFile())
            return nullptr;
        QString why;
        if (!OutputMusic::CanPlay(&why)) {
            // Said once a run: the machine stays without music.
            static bool said = false;
            if (!std::exchange(said, true))
                OutputMusic::Say(QStringLiteral("the show plays without music: %1").arg(why));
            return nullptr;
        }
    }
    QStringList files{path};
    if (MusicPlaylist::IsPlaylist(path)) {
        const MusicPlaylist list = MusicPlaylist::Read(path);
        for (const QString& note : list.Notes)
            OutputMusic::Say(QStringLiteral("the music list %1: %2").arg(path, note));
        files = list.Entries;
        looping = false;
    }
    std::unique_ptr<MusicPlay> music(new MusicPlay(files, looping));
    music->Next();
    if (!music->player_ && !music->render_)
        return nullptr;
    return music;
}

MusicPlay::MusicPlay(const QStringList& files, bool looping) : files_(files), looping_(looping) {}

MusicPlay::~MusicPlay()
{
    if (player_)
        player_->Stop();
    player_.reset();
    render_.reset();
}

void MusicPlay::Next()
{
    render_.reset();  // the WAV of the MIDI file that has played
    while (next_ < files_.size()) {
        const QString file = files_.at(next_++);
        if (!MidiRender::IsMidi(file)) {
            PlayFile(file);
            return;
        }
        render_ = std::make_unique<MidiRender>();
        QString why;
        if (render_->Start(file, [this](bool ok, const QString& fault) { Rendered(ok, fault); }, &why))
            return;
        render_.reset();
        OutputMusic::Say(QStringLiteral("the music %1 cannot be played: %2").arg(file, why));
    }
    player_.reset();
}

void MusicPlay::PlayFile(const QString& file)
{
    if (!player_) {
        player_ = OutputMusic::Make();
        if (!player_) {
            next_ = files_.size();
            return;
        }
        player_->SetLooping(looping_);
        // The player reports from within its own call: what follows runs
        // from the event loop.
        player_->Finished = [this](bool played) {
            QMetaObject::invokeMethod(&steps_, [this, played] { Ended(played); }, Qt::QueuedConnection);
        };
    }
    player_->SetFile(file);
    player_->Play();
}

void MusicPlay::Ended(bool played)
{
    // A looping file that played to its end starts again (Qt Multimedia
    // 6.4's FFmpeg back end does not loop by itself); one that cannot be
    // played is not tried again.
    if (looping_ && played && player_) {
        player_->Play();
        return;
    }
    Next();
}

void MusicPlay::Rendered(bool ok, const QString& why)
{
    if (ok) {
        PlayFile(render_->WavPath());
        return;
    }
    OutputMusic::Say(QStringLiteral("the music %1 cannot be played: %2").arg(files_.at(next_ - 1), why));
    Next();
}
