// lumiquad_border_styles <folder>: writes the shipped border styles (the
// documents of the folder "边框样式") into folder. Run from the source tree
// as: lumiquad_border_styles data/边框样式
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "tools/BorderStyleDocuments.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: lumiquad_border_styles <folder>\n");
        return 2;
    }
    QString error;
    if (!BorderStyleDocuments::WriteAll(args.at(1), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (const QString& name : BorderStyleDocuments::Names())
        std::printf("%s.zfr\n", qPrintable(name));
    return 0;
}
