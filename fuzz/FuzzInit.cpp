// libFuzzer's start-up hook: the environment of every target, and the
// application object that lives for the whole run.
#include <QGuiApplication>

#include "FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PrepareFuzzHome();
    static QGuiApplication app(*argc, *argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumiquad"));
    return 0;
}
