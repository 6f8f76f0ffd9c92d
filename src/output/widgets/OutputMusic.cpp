#include "output/widgets/OutputMusic.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QUrl>
#include <cstdio>

namespace {

constexpr char kBackEndVariable[] = "QT_MEDIA_BACKEND";
constexpr char kOurBackEnd[] = "ffmpeg";
// What Qt Multimedia's back ends declare themselves as.
constexpr char kMediaPluginIid[] = "org.qt-project.Qt.QPlatformMediaPlugin";

// Qt Multimedia's player on the default audio output. An error (a file it
// cannot decode) leaves it silent, with one line on stderr, and counts as
// the file's end.
class QtOutputMusic : public OutputMusic {
public:
    explicit QtOutputMusic(const QAudioDevice& device) : audio_(device)
    {
        player_.setAudioOutput(&audio_);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [this](QMediaPlayer::Error, const QString& text) {
                             Say(QStringLiteral("the music %1 cannot be played: %2")
                                     .arg(player_.source().toLocalFile(), text));
                         });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if ((status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                                 && Finished)
                                 Finished(status == QMediaPlayer::EndOfMedia);
                         });
    }
    void SetFile(const QString& path) override
    {
        player_.stop();
        // A missing file is never handed to the back end.
        player_.setSource(QFileInfo(path).isFile() ? QUrl::fromLocalFile(path) : QUrl());
    }
    void Play() override
    {
        if (player_.source().isEmpty()) {
            if (Finished)
                Finished(false);
            return;
        }
        player_.setPosition(0);
        player_.play();
    }
    void Stop() override { player_.stop(); }
    void SetLooping(bool on) override { player_.setLoops(on ? QMediaPlayer::Infinite : QMediaPlayer::Once); }

private:
    QAudioOutput audio_;   // outlives the player, which plays into it
    QMediaPlayer player_;
};

// Empty when the back end Qt Multimedia will use can be loaded; otherwise
// why not. Without a name in QT_MEDIA_BACKEND any back end will do.
QString BackEndFault()
{
    const QString wanted = qEnvironmentVariable(kBackEndVariable);
    for (const QString& base : QCoreApplication::libraryPaths()) {
        const QDir dir(base + QStringLiteral("/multimedia"));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QPluginLoader plugin(dir.filePath(name));
            const QJsonObject meta = plugin.metaData();
            if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(kMediaPluginIid))
                continue;
            const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            if (!wanted.isEmpty() && !keys.contains(wanted))
                continue;
            // Loaded here, its libraries are known to be there; Qt then
            // takes the same library.
            if (plugin.load())
                return {};
        }
    }
    return QStringLiteral("the media back end \"%1\" cannot be loaded").arg(wanted.isEmpty() ? QStringLiteral("(any)") : wanted);
}

}  // namespace

void OutputMusic::ChooseBackEnd()
{
    if (qEnvironmentVariableIsEmpty(kBackEndVariable))
        qputenv(kBackEndVariable, kOurBackEnd);
}

bool OutputMusic::CanPlay(QString* why)
{
    // The back end is loaded once for the process: its answer stands.
    static const QString backEnd = BackEndFault();
    QString fault = backEnd;
    if (fault.isEmpty() && QMediaDevices::audioOutputs().isEmpty())
        fault = QStringLiteral("no audio output device");
    if (why)
        *why = fault;
    return fault.isEmpty();
}

std::unique_ptr<OutputMusic> OutputMusic::Make()
{
    if (Maker)
        return Maker();
    return std::make_unique<QtOutputMusic>(QMediaDevices::defaultAudioOutput());
}

void OutputMusic::Say(const QString& line)
{
    std::fprintf(stderr, "lumiquad: %s\n", line.toLocal8Bit().constData());
}
