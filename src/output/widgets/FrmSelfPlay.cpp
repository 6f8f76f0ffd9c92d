#include "output/widgets/FrmSelfPlay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <array>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "core/SharedHelpers.h"
#include "foundation/Folders.h"
#include "foundation/Prompts.h"
#include "output/SelfPlayFile.h"
#include "output/SelfPlaySession.h"
#include "output/widgets/MusicPlay.h"
#include "output/widgets/OutputMusic.h"
#include "player/PlayData.h"
#include "player/QtPlayerClock.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"

namespace {

// The music type is the last three characters of the music file's name:
// these are music lists (".m3u", ".m3u8").
bool isListType(const QString& suffix)
{
    return suffix == QLatin1String("m3u") || suffix == QLatin1String("3u8");
}

// The type as a file suffix the media player can go by: letters and digits
// only, so that bytes from the file never reach a path.
QString musicSuffix(const QByteArray& type)
{
    QString s;
    for (char c : type)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            s += QLatin1Char(c);
    return s.isEmpty() ? QStringLiteral("bin") : s.toLower();
}

// Ends the play mode when the process is told to stop (Ctrl+C in the
// terminal that started the show, SIGTERM, the terminal closed) as if the
// show were closed: every event loop is left, a message box included, and
// the window is stopped and destroyed, its music's private copy in the work
// folder with it. The handler only writes a byte to a socket; the notifier
// acts on the GUI thread. The previous handlers come back when the play
// mode ends.
class QuitOnSignals {
public:
    QuitOnSignals()
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_.data()) != 0)
            return;
        writeFd = fds_[1];
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(fds_[0], &byte, 1);
            QCoreApplication::exit(0);
        });
        struct sigaction sa {};
        sa.sa_handler = &QuitOnSignals::Handle;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], &sa, &previous_[i]);
        installed_ = true;
    }
    ~QuitOnSignals()
    {
        if (installed_)
            for (size_t i = 0; i < kSignals.size(); ++i)
                sigaction(kSignals[i], &previous_[i], nullptr);
        writeFd = -1;
        notifier_.reset();
        for (int fd : fds_)
            if (fd >= 0)
                ::close(fd);
    }
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    static void Handle(int)
    {
        const char byte = 1;
        if (writeFd >= 0) {
            [[maybe_unused]] const ssize_t sent = ::write(writeFd, &byte, 1);
        }
    }
    static inline volatile std::sig_atomic_t writeFd = -1;

    std::array<int, 2> fds_ = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kSignals.size()> previous_ {};
    bool installed_ = false;
};

// A show that cannot be played: the message goes to stderr (for the
// terminal or log of whoever started the file) and to a box.
void tellFailure(const QString& path, const QString& why)
{
    const QString text = QStringLiteral("无法播放动画文件:\n%1\n%2").arg(path, why);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    MsgBox(text, Prompts::Ok, Prompts::Icon::Critical);
}

}  // namespace

FrmSelfPlay::FrmSelfPlay(const QByteArray& musicType, const QByteArray& music, std::unique_ptr<PlayerClock> clock,
                         QWidget* parent)
    : QWidget(parent)
    , musicType_(musicType)
    , music_(music)
{
    setWindowTitle(kTitle2004());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setCursor(Qt::BlankCursor);

    picPlay_ = new PictureBox(this);
    const PlayDataRecord& data = PlayData();
    picPlay_->setFixedSize(std::max(1, data.Width), std::max(1, data.Height));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picPlay_, 0, 0, Qt::AlignCenter);

    player_ = clock ? std::make_unique<zlAniNewPlayClass>(std::move(clock))
                    : std::make_unique<zlAniNewPlayClass>();
}

FrmSelfPlay::~FrmSelfPlay()
{
    stopAll();
}

void FrmSelfPlay::ShowFullScreen()
{
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    showFullScreen();
}

bool FrmSelfPlay::Start()
{
    player_->nStep = 1;
    player_->FlowZoom = PlayData().Zoom;
    PlayPos() = 0;
    if (!player_->Play(*picPlay_))
        return false;
    startMusic();
    return true;
}

QString FrmSelfPlay::MusicPath() const
{
    return musicFile_ ? musicFile_->fileName() : QString();
}

void FrmSelfPlay::startMusic()
{
    if (music_.isEmpty())
        return;
    const QString suffix = musicSuffix(musicType_);
    if (isListType(suffix)) {
        OutputMusic::Say(QStringLiteral("the show plays without music: its music is a music list"));
        return;
    }
    QString why;
    if (!Folders::EnsureWorkDir(&why))
        return;
    musicFile_ = std::make_unique<QTemporaryFile>(Folders::WorkDir() + QStringLiteral("/PlayMusic-XXXXXX.")
                                                  + suffix);
    if (!musicFile_->open() || musicFile_->write(music_) != music_.size() || !musicFile_->flush()) {
        // The show plays on without its music.
        musicFile_.reset();
        return;
    }
    musicFile_->close();
    media_ = MusicPlay::Start(musicFile_->fileName(), true);
}

void FrmSelfPlay::stopAll()
{
    if (player_ && player_->IsPlaying())
        player_->StopPlay();
    media_.reset();  // stops the music, and a MIDI render with it
}

void FrmSelfPlay::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmSelfPlay::mousePressEvent(QMouseEvent*)
{
    close();
}

void FrmSelfPlay::closeEvent(QCloseEvent* e)
{
    stopAll();
    e->accept();
}

int RunSelfPlay(const QString& path)
{
    const QuitOnSignals quit;
    SelfPlayShow show;
    QString why;
    if (!ReadSelfPlayFile(path, show, &why)) {
        tellFailure(path, why);
        return 1;
    }
    const QByteArray musicType = show.MusicType;
    const QByteArray music = std::move(show.Music);
    UseSelfPlayShow(show);
    FrmSelfPlay w(musicType, music);
    w.ShowFullScreen();
    if (!w.Start()) {
        w.close();
        tellFailure(path, QStringLiteral("画面尺寸不能使用"));
        return 1;
    }
    w.activateWindow();
    w.setFocus();
    QApplication::exec();
    return 0;
}
