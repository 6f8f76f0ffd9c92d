/*
 * Holds helpers shared across subsystems. The play-speed table, frame period and play position
 * live in the session. The folder and unload flags are function statics. The file also holds an
 * event-loop wait, file deletion, and the new-project sequence that runs through the registered
 * main window.
 */
#include "core/SharedHelpers.h"

#include "core/MainData.h"
#include "core/MainWindowHost.h"
#include "foundation/Numeric.h"
#include "foundation/Folders.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cmath>

void SplitColor(ColorParts& parts)
{
    if (parts.Color < 0)
        parts.Color = 0;
    // For example, Color 0x123456 gives R 0x56, G 0x34 and B 0x12.
    parts.R = static_cast<uint8_t>(parts.Color % 256);
    parts.G = static_cast<uint8_t>((parts.Color / 256) % 256);
    parts.B = static_cast<uint8_t>((parts.Color / 65536) % 256);
}

void WaitMs(float ms)
{
    // Written as a negated test, so a NaN also returns at once.
    if (!(ms > 0.0f))
        return;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (;;) {
        // Elapsed time is checked again on every pass, so the total is at least ms even if a pass
        // ends early. Each pass waits the time left rounded up; for example, 2.3 ms left waits 3
        // ms.
        const double passed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (passed >= ms)
            return;
        timer.start(static_cast<int>(std::ceil(ms - passed)));
        loop.exec();
    }
}

namespace {
struct PlaySpeedState {
    // These are frames per second by speed index. Being session state, a fresh session starts from
    // these values again.
    std::array<int32_t, 8> table{50, 25, 17, 13, 10, 8, 5, 3};
    // 40 ms is the period for 25 fps, which is table index 1, the index ClampSpeedIndex falls back
    // to.
    int32_t periodMs = 40;
    int32_t playPos = 0;
};
PlaySpeedState& speed()
{
    return Session::Current().Get<PlaySpeedState>();
}
} // namespace

std::array<int32_t, 8>& SpeedTable()
{
    return speed().table;
}

void FillSpeedTable()
{
    speed().table = {50, 25, 17, 13, 10, 8, 5, 3};
}

int32_t& FramePeriodMs()
{
    return speed().periodMs;
}

int32_t& PlayPos()
{
    return speed().playPos;
}

void ClampSpeedIndex(int32_t& index)
{
    if (index < 0 || index > 7)
        index = 1;
}

void SetPlaySpeed(int32_t& index)
{
    ClampSpeedIndex(MainData().SpeedIndex);
    int32_t i = index;  // read only now: may be MainData().SpeedIndex itself
    ClampSpeedIndex(i);
    MainData().SpeedIndex = i;
    // For example, index 2 gives 1000 / 17 = 58.82, rounded to 59 ms; index 6 gives 200 ms.
    FramePeriodMs() = RoundHalfEven(1000.0 / SpeedTable()[static_cast<size_t>(i)]);
}

QString TempPath()
{
    return Folders::WorkDir();
}

QString& ProjectFolder()
{
    // Function statics are not part of the session, so Session::Reset does not clear them.
    static QString folder;
    return folder;
}

bool& EndOnMainUnload()
{
    static bool b = false;
    return b;
}

void DeleteFiles(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    // A link is removed itself, not its target, whatever the target is.
    if (fi.isSymLink()) {
        QFile::remove(path);
        return;
    }
    if (!fi.exists() || fi.isDir())
        return;
    // Owner read and write are added first so that a read-only file can still be removed. Failures
    // of both calls are ignored.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner);
    QFile::remove(path);
}

void NewProject()
{
    MainWindowHost* host = MainWindowHost::Instance();
    // The flag is cleared for the whole sequence, so unloading the main window here does not end
    // the program; it is set again at the end.
    EndOnMainUnload() = false;
    // When the user cancels the save question, the session and window are kept, yet the page
    // set-up and fit below still run.
    if (host && host->QueryUnload()) {
        Session::Reset();
        host->ResetInPlace();
    }
    if (host) {
        // NewPageSwitch is off while the page set-up dialog is up and is turned on after it.
        host->SetNewPageSwitch(false);
        host->ShowPageSetup();
        host->SetNewPageSwitch(true);
        host->FitPage();
    }
    EndOnMainUnload() = true;
}
