// Shared main of the test programs: an offscreen QApplication whose user
// folders (data, cache, config, documents, the runtime folder) lie in a fresh
// temporary home, so tests never touch the real ones; a modal dialog left unanswered fails its test
// instead of blocking the run; a test that leaves an environment variable or
// a program-wide hook changed fails (StateWatch).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ModalWatch.h"
#include "StateWatch.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const QByteArray h = QFile::encodeName(home.path());
    setenv("HOME", h.constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    // The home is private (mode 0700), as Qt wants the runtime folder.
    setenv("XDG_RUNTIME_DIR", h.constData(), 1);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QDir().mkpath(home.path() + QStringLiteral("/Documents"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumiquad"));
    ModalWatch::Install();
    StateWatch::Install();
    return RUN_ALL_TESTS();
}
