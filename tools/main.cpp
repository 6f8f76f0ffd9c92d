// lumiquad_tools: programs run by hand, not with the test suite.
//   lumiquad_tools examples [folder]  writes the shipped example projects with
//                                     the program's own writer (default: the
//                                     source tree's data/ folder)
//   lumiquad_tools pictures [folder]  saves pictures of the main window and
//                                     its dialogs (default: /tmp/lumiquad-pictures)
//   lumiquad_tools demo               a canvas to try by hand (needs a display)
// All but demo run offscreen with the user folders in a temporary
// home, so the user's own data is never touched.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>

#include "Tools.h"

namespace {

int Usage()
{
    QTextStream(stderr) << "usage: lumiquad_tools examples [folder] | pictures [folder] | demo\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : QString();
    if (command != QStringLiteral("examples") && command != QStringLiteral("pictures") &&
        command != QStringLiteral("demo"))
        return Usage();

    QTemporaryDir home;
    if (command != QStringLiteral("demo")) {
        const QByteArray h = QFile::encodeName(home.path());
        setenv("HOME", h.constData(), 1);
        setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
        setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
        setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
        QDir().mkpath(home.path() + QStringLiteral("/Documents"));
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumiquad"));

    if (command == QStringLiteral("examples")) {
        InstallExampleHooks();
        return WriteExampleProjects(folder.isEmpty() ? QStringLiteral(LQ_SOURCE_DATA_DIR) : folder);
    }
    if (command == QStringLiteral("pictures"))
        return SaveScreenPictures(folder.isEmpty() ? QStringLiteral("/tmp/lumiquad-pictures") : folder);
    return RunCanvasDemo();
}
