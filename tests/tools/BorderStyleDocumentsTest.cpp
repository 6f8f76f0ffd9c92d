// The shipped border styles are the documents the style writer makes, each
// with its border "981" and template tube "989"; the style list takes only
// the folder's ".zfr" files, the rectangle first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QRectF>
#include <QTemporaryDir>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "tools/ArrangementCanvas.h"
#include "tools/BorderStyleDocuments.h"
#include "tools/BorderStyleFolder.h"

TEST(BorderStyleDocuments, TheShippedFilesAreTheWritersDocuments)
{
    // The source tree's data folder.
    const QString shipped = QDir::cleanPath(QStringLiteral(LQ_TEST_DATA_DIR "/../../../data/边框样式"));
    // Each style as it is drawn: the border "981" on 100..2900 x 100..1900
    // of a 3000 x 2000 page, grey (0xC0C0C0), 10 wide, not filled; the
    // template tube "989" a red line (0x0000FF) 20 wide down its left side.
    const struct {
        const char* name;
        int32_t type;
    } styles[] = {{"1-矩形边框", ShapeTypes::kRectangle},
                  {"2-圆形边框", ShapeTypes::kEllipse},
                  {"3-拱形边框", ShapeTypes::kFreeform},
                  {"4-菱形边框", ShapeTypes::kDiamond}};
    QStringList names;
    for (const auto& style : styles)
        names << QString::fromUtf8(style.name);
    EXPECT_EQ(BorderStyleDocuments::Names(), names);
    EXPECT_EQ(BorderStyleFolder::List(shipped), names);
    for (const auto& style : styles) {
        const QString name = QString::fromUtf8(style.name);
        SCOPED_TRACE(style.name);
        QFile f(QDir(shipped).filePath(name + QStringLiteral(".zfr")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ": remake with lumiquad_border_styles data/边框样式";
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes, BorderStyleDocuments::Document(name));
        Canvas c;
        ASSERT_TRUE(c.LoadDocumentBytes(bytes));
        EXPECT_EQ(c.PageWidth(), 3000);
        EXPECT_EQ(c.PageHeight(), 2000);
        const Shape border = c.Page().Shapes().ItemByID(ArrangementCanvas::FindNamed(c, QStringLiteral("981")));
        ASSERT_TRUE(border.IsValid());
        EXPECT_EQ(border.Type(), style.type);
        EXPECT_EQ(QRectF(QPointF(border.X1(), border.Y1()), QPointF(border.X2(), border.Y2())),
                  QRectF(QPointF(100, 100), QPointF(2900, 1900)));
        EXPECT_EQ(border.Line().Color(), 0xC0C0C0);
        EXPECT_EQ(border.Line().Width(), 10);
        EXPECT_FALSE(border.Filled());
        EXPECT_TRUE(border.LineVisible());
        const Shape tube = c.Page().Shapes().ItemByID(ArrangementCanvas::FindNamed(c, QStringLiteral("989")));
        ASSERT_TRUE(tube.IsValid());
        EXPECT_EQ(tube.Type(), ShapeTypes::kLine);
        EXPECT_EQ(QLineF(tube.X1(), tube.Y1(), tube.X2(), tube.Y2()), QLineF(100, 100, 100, 1900));
        EXPECT_EQ(tube.Line().Color(), 0x0000FF);
        EXPECT_EQ(tube.Line().Width(), 20);
        EXPECT_TRUE(tube.LineVisible());
        EXPECT_EQ(c.Page().Shapes().Count(), 2);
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
