// The shipped border styles are the documents the style writer makes, each
// with its border "981" and template tube "989"; the style list takes only
// the folder's ".zfr" files, the rectangle first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "canvas/Canvas.h"
#include "tools/ArrangementCanvas.h"
#include "tools/BorderStyleDocuments.h"
#include "tools/BorderStyleFolder.h"

TEST(BorderStyleDocuments, TheShippedFilesAreTheWritersDocuments)
{
    // The source tree's data folder.
    const QString shipped = QDir::cleanPath(QStringLiteral(LQ_TEST_DATA_DIR "/../../../data/边框样式"));
    EXPECT_EQ(BorderStyleFolder::List(shipped), BorderStyleDocuments::Names());
    for (const QString& name : BorderStyleDocuments::Names()) {
        QFile f(QDir(shipped).filePath(name + QStringLiteral(".zfr")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString()
                                                 << ": remake with lumiquad_border_styles data/边框样式";
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes, BorderStyleDocuments::Document(name)) << name.toStdString();
        Canvas c;
        ASSERT_TRUE(c.LoadDocumentBytes(bytes));
        EXPECT_NE(ArrangementCanvas::FindNamed(c, QStringLiteral("981")), 0);
        EXPECT_NE(ArrangementCanvas::FindNamed(c, QStringLiteral("989")), 0);
    }
}

TEST(BorderStyleFolder, ListsOnlyZfrFilesAndTurnsOnlyListedNamesIntoPaths)
{
    QTemporaryDir dir;
    for (const char* name : {"b.zfr", "1-矩形边框.zfr", "a.ZFR", "c.txt", "dzfr"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "dzfr" ends in the three letters but leaves no name; "a.ZFR" differs in case.
    EXPECT_EQ(BorderStyleFolder::List(dir.path()),
              (QStringList{QStringLiteral("1-矩形边框"), QStringLiteral("b")}));
    EXPECT_TRUE(BorderStyleFolder::DocumentPath(dir.path(), QStringLiteral("b")).has_value());
    EXPECT_FALSE(BorderStyleFolder::DocumentPath(dir.path(), QStringLiteral("../b")).has_value());
    EXPECT_FALSE(BorderStyleFolder::DocumentPath(dir.path(), QStringLiteral("c")).has_value());
    EXPECT_TRUE(BorderStyleFolder::List(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
