// libFuzzer's start-up hook: the environment of every target, and the
// application object. libFuzzer ends a run with exit(), so the object is
// deleted by an exit handler, as the end of main() deletes it in the program;
// that frees the main thread's font cache. The handler must run before the
// font cache's own storage is destroyed (else the cache is lost, and every run
// that paints text ends with a leak report): exit handlers run last first, and
// that storage registers its handler when first used, so a text is painted
// before the handler is registered.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "FuzzEnvironment.h"

namespace {

QGuiApplication* application = nullptr;

void EndApplication()
{
    delete application;
    application = nullptr;
}

}  // namespace

// LeakSanitizer's built-in suppressions. fontconfig keeps the elements of its
// font patterns behind offsets from the pattern rather than pointers, so the
// leak check that libFuzzer runs during a run (after an input that allocated
// more than it freed) takes every live pattern's elements for leaked memory;
// they are freed when the application ends. Nothing else is suppressed.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PrepareFuzzHome();
    application = new QGuiApplication(*argc, *argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumiquad"));
    QImage text(16, 16, QImage::Format_RGB32);
    QPainter(&text).drawText(0, 12, QStringLiteral("字A"));
    std::atexit(EndApplication);
    return 0;
}
