#include "output/MidiRender.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include "foundation/Folders.h"

namespace {

// Where Debian's sound font packages put their General MIDI font; each
// folder's default (an alternatives link) first, else its first font.
constexpr const char* kSoundFontFolders[] = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
constexpr const char* kDefaultSoundFonts[] = {"default-GM.sf2", "default.sf2"};
// A WAV of fluidsynth's with no sample is its 44-byte header alone.
constexpr qint64 kWavHeaderBytes = 44;
// How often the growing WAV's size is looked at.
constexpr int kSizeCheckMs = 1000;
// How long a killed fluidsynth is waited for.
constexpr int kKillWaitMs = 5000;
// How much of fluidsynth's messages is kept for the failure line.
constexpr qsizetype kErrorTailBytes = 1000;

// The last line fluidsynth wrote, for the failure line.
QString LastLine(const QByteArray& text)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromLocal8Bit(lines.last().trimmed());
}

}  // namespace

MidiRender::MidiRender() = default;

MidiRender::~MidiRender()
{
    if (process_) {
        process_->disconnect();
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(kKillWaitMs);
        }
    }
    process_.reset();
    wav_.reset();  // removes the WAV
}

bool MidiRender::IsMidi(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("midi");
}

QString MidiRender::SoundFont()
{
    for (const char* folder : kSoundFontFolders) {
        const QDir dir(QString::fromLatin1(folder));
        for (const char* name : kDefaultSoundFonts)
            if (QFileInfo(dir.filePath(QString::fromLatin1(name))).isFile())
                return dir.filePath(QString::fromLatin1(name));
        const QStringList fonts = dir.entryList({QStringLiteral("*.sf2")}, QDir::Files, QDir::Name);
        if (!fonts.isEmpty())
            return dir.filePath(fonts.first());
    }
    return {};
}

bool MidiRender::Start(const QString& midi, Done done, QString* why)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("fluidsynth"));
    const QString font = SoundFont();
    QString fault;
    if (program.isEmpty()) {
        fault = QStringLiteral("the program fluidsynth is not installed (Debian package fluidsynth)");
    } else if (font.isEmpty()) {
        fault = QStringLiteral("no General MIDI sound font in /usr/share/sounds/sf2 (Debian package timgm6mb-soundfont)");
    } else if (Folders::EnsureWorkDir(&fault)) {
        wav_ = std::make_unique<QTemporaryFile>(Folders::WorkDir() + QStringLiteral("/Midi-XXXXXX.wav"));
        if (!wav_->open())
            fault = QStringLiteral("no work file: %1").arg(wav_->errorString());
    }
    if (!fault.isEmpty()) {
        wav_.reset();
        if (why)
            *why = fault;
        return false;
    }
    wav_->close();
    done_ = std::move(done);

    process_ = std::make_unique<QProcess>();
    process_->setProgram(program);
    // No shell (-i), no MIDI input (-n), no banner (-q); the whole file
    // written as fast as it renders (-F). Both paths are absolute, so
    // neither is taken for an option.
    process_->setArguments({QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-F"),
                            wav_->fileName(), QStringLiteral("-T"), QStringLiteral("wav"), QStringLiteral("-r"),
                            QString::number(kSampleRate), font, QFileInfo(midi).absoluteFilePath()});
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    QProcess* p = process_.get();
    QObject::connect(p, &QProcess::readyReadStandardError, p, [this, p] {
        errorTail_ += p->readAllStandardError();
        if (errorTail_.size() > kErrorTailBytes)
            errorTail_ = errorTail_.right(kErrorTailBytes);
    });
    QObject::connect(p, &QProcess::finished, p, [this, p](int code, QProcess::ExitStatus status) {
        errorTail_ += p->readAllStandardError();
        const bool wrote = QFileInfo(wav_->fileName()).size() > kWavHeaderBytes;
        if (status != QProcess::NormalExit)
            Finish(false, QStringLiteral("fluidsynth ended abnormally"));
        else if (code != 0)
            Finish(false, QStringLiteral("fluidsynth failed: %1").arg(LastLine(errorTail_)));
        else if (!wrote)
            Finish(false, QStringLiteral("fluidsynth wrote no sound"));
        else
            Finish(true, {});
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [this, p](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Finish(false, QStringLiteral("fluidsynth cannot be started: %1").arg(p->errorString()));
    });
    sizeCheck_ = std::make_unique<QTimer>();
    QObject::connect(sizeCheck_.get(), &QTimer::timeout, sizeCheck_.get(), [this] { CheckSize(); });
    sizeCheck_->start(kSizeCheckMs);
    process_->start();
    return true;
}

QString MidiRender::WavPath() const
{
    return wav_ ? wav_->fileName() : QString();
}

void MidiRender::CheckSize()
{
    if (QFileInfo(wav_->fileName()).size() <= kMaxWavBytes)
        return;
    process_->disconnect();
    process_->kill();
    process_->waitForFinished(kKillWaitMs);
    Finish(false, QStringLiteral("the music is longer than %1 minutes").arg(kMaxMinutes));
}

void MidiRender::Finish(bool ok, const QString& why)
{
    sizeCheck_->stop();
    process_->disconnect();
    // The caller hears of it from the event loop, where it may drop this
    // render; nothing is called once the render is gone.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        QTimer::singleShot(0, sizeCheck_.get(), [done, ok, why] { done(ok, why); });
}
