// The bridge program "Programer": see output/ProgramerBridge.h. It works in
// its current folder, where the chip writer starts it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "output/ProgramerBridge.h"

namespace {

// Reads at most most bytes; a file that cannot be opened gives an empty array, the same as an
// empty file.
QByteArray ReadSome(const QString& path, qint64 most)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(most);
}

// Prints the reason when there is one, then writes the answer into folder for the chip writer. The
// exit code is 0 when the answer was written and 2 when it was not.
int Answer(const QString& folder, uint8_t answer, const QString& why = QString())
{
    if (!why.isEmpty())
        std::fprintf(stderr, "Programer: %s\n", why.toLocal8Bit().constData());
    return WriteBridgeResult(folder, answer, why) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = QDir::currentPath();
    // One byte more than any chip holds, so an oversized file is seen.
    const QByteArray data = ReadSome(folder + QStringLiteral("/data.bin"), 256 * 1024 + 1);
    const QByteArray config = ReadSome(folder + QStringLiteral("/config.bin"), 4);
    const QString fault = CheckExchange(data, config);
    if (!fault.isEmpty())
        return Answer(folder, kResultFailed, fault);
    const BridgeSettings s = ReadBridgeSettings(folder);
    // A simulated answer skips the programming command and is given after the configured delay.
    if (s.SimulateAnswer) {
        QThread::msleep(static_cast<unsigned long>(s.SimulateDelayMs));
        return Answer(folder, *s.SimulateAnswer);
    }
    const QStringList command = ProgrammingCommand(s, folder, config);
    if (command.isEmpty())
        return Answer(folder, kResultFailed,
                      QStringLiteral("no programming command in %1/Programer.ini ([Programer] Command=...)").arg(folder));
    QProcess p;
    // The command's output goes straight to this program's own output and error channels.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(command.first(), command.mid(1));
    if (!p.waitForStarted())
        return Answer(folder, kResultFailed, QStringLiteral("cannot start %1").arg(command.first()));
    // Waits with no time limit for the command to end.
    p.waitForFinished(-1);
    // Counted as written only when the command ended normally with exit code 0; a crash fails even
    // with code 0.
    const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return Answer(folder, ok ? kResultWritten : kResultFailed,
                  ok ? QString() : QStringLiteral("%1 failed (exit code %2)").arg(command.first()).arg(p.exitCode()));
}
