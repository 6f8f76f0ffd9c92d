// Feeds every file of the folders named on the command line (hidden ones
// too) to a fuzz target's entry, in name order, with the normal compiler and
// the suite's sanitizers: the corpora and every input that ever failed are
// replayed by the test suite without clang. Fails when a folder is missing or
// holds no file (a replay that reads nothing proves nothing). Every entry
// checks an invariant of its reader (what it accepts writes back to the same
// bytes, a picture has the size asked, ...) and traps when it breaks, so a
// replay proves something in every build; a sanitizer build also stops at
// any memory or undefined-behaviour fault on the way.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>

#include "FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    PrepareFuzzHome();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumiquad"));
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir dir(QString::fromLocal8Bit(argv[i]));
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (!dir.exists() || names.isEmpty()) {
            std::fprintf(stderr, "no input files in %s\n", argv[i]);
            return 1;
        }
        for (const QString& name : names) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            std::printf("%s (%lld bytes)\n", qPrintable(f.fileName()), static_cast<long long>(bytes.size()));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
            ++files;
        }
    }
    std::printf("replayed %d files\n", files);
    return 0;
}
