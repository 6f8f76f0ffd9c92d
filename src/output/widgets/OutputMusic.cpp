#include "output/widgets/OutputMusic.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// Qt Multimedia's player with the default audio output. Its errors come as
// signals nobody listens to: an unplayable file simply stays silent.
class QtOutputMusic : public OutputMusic {
public:
    QtOutputMusic() { player_.setAudioOutput(&audio_); }
    void SetFile(const QString& path) override
    {
        player_.stop();
        // A missing file is never handed to the back end.
        player_.setSource(QFileInfo(path).isFile() ? QUrl::fromLocalFile(path) : QUrl());
    }
    void Play() override
    {
        if (player_.source().isEmpty())
            return;
        player_.setPosition(0);
        player_.play();
    }
    void Stop() override { player_.stop(); }

private:
    QAudioOutput audio_;
    QMediaPlayer player_;
};

}  // namespace

std::unique_ptr<OutputMusic> OutputMusic::Make()
{
    if (Maker)
        return Maker();
    return std::make_unique<QtOutputMusic>();
}
