// The libraries stand in layers: every include of src/ is checked against the
// layer table, and the check itself is shown to catch a wrong include.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LayerCheck.h"

namespace {

// Reads the build-supplied LQ_WINDOW_HEADER_DIRS string and splits it on '|'. SkipEmptyParts means
// an empty value or a stray bar gives no blank entry that could match every include.
QStringList WindowHeaderDirs()
{
    return QString::fromUtf8(LQ_WINDOW_HEADER_DIRS).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// Creates the parent folders first, because QFile::open does not make missing directories. A
// failed ASSERT_TRUE here only returns from this helper, so the calling test goes on with a
// recorded failure.
void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(Layers, TableHasNoCycle)
{
    // The faults are joined with newlines and compared with an empty string. A failure then prints
    // every fault, one per line, rather than a bare count.
    EXPECT_EQ(LayerCheck::TableFaults(LayerTable()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST(Layers, EveryIncludeOfTheProgramKeepsToTheTable)
{
    // Runs the real source tree under LQ_SOURCE_DIR/src against the program's own table, so any
    // include added anywhere in src/ is checked here.
    const QStringList faults = LayerCheck::Faults(QStringLiteral(LQ_SOURCE_DIR "/src"), LayerTable(),
                                                  WindowHeaderDirs());
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

// A small tree with one include of each wrong kind, and right ones beside
// them that must not be reported.
TEST(Layers, WrongIncludesAreNamed)
{
    QTemporaryDir dir;
    const QString src = dir.path() + QStringLiteral("/src");
    Write(src + "/foundation/Hook.h", "#pragma once\n");
    Write(src + "/core/MainData.h", "#pragma once\n#include \"foundation/Hook.h\"\n");
    // This file includes a header of its own library and one of core. Only the core one may be
    // reported, because foundation's row lists no libraries it uses.
    Write(src + "/foundation/Numeric.cpp", "#include \"foundation/Hook.h\"\n#include \"core/MainData.h\"\n");
    // Core's row has the flag set to false, so window includes are faults there while QString
    // passes. The expected list shows that both the bare form and the QtWidgets/-prefixed form are
    // caught.
    Write(src + "/core/MainData.cpp", "#include <QString>\n#include <QWidget>\n#include <QtWidgets/QLabel>\n");
    // The core/widgets row has the flag set to true and lists core among its uses. This file must
    // therefore give no fault, even though its folder also lies under core's folder.
    Write(src + "/core/widgets/FrmLogo.cpp", "#include <QWidget>\n#include \"core/MainData.h\"\n");
    // No row claims the folder stray. It is reported once, by folder, with the src/ prefix, not as
    // a per-file include fault.
    Write(src + "/stray/Loose.cpp", "\n");
    // Each row gives the library name used in the messages, its folders, a flag that is true only
    // for the row whose window includes pass, and the libraries it may use.
    const std::vector<LayerRow> table = {
        {"foundation", {"foundation"}, false, {}},
        {"core", {"core"}, false, {"foundation"}},
        {"core_widgets", {"core/widgets"}, true, {"core"}},
    };
    const QStringList faults = LayerCheck::Faults(src, table, WindowHeaderDirs());
    // EXPECT_EQ compares the lists element by element. A change in the order in which Faults
    // reports things fails this test as well as a missing or extra fault.
    const QStringList expected = {
        QStringLiteral("core/MainData.cpp: #include <QWidget>: a window header in the logic library core"),
        QStringLiteral("core/MainData.cpp: #include <QtWidgets/QLabel>: a window header in the logic library core"),
        QStringLiteral("foundation/Numeric.cpp: #include \"core/MainData.h\": foundation may not use core"),
        QStringLiteral("src/stray: a source folder no library of the layer table claims"),
    };
    EXPECT_EQ(faults, expected);
}

TEST(Layers, CycleInTheTableIsNamed)
{
    // Rows a, b and c use each other in a ring. Row d uses e, which has no row of its own.
    const std::vector<LayerRow> table = {
        {"a", {"a"}, false, {"b"}},
        {"b", {"b"}, false, {"c"}},
        {"c", {"c"}, false, {"a"}},
        {"d", {"d"}, false, {"e"}},
    };
    const QStringList faults = LayerCheck::TableFaults(table);
    // contains is used rather than equality, so the test does not fix the full list or its order.
    // A fault for b, which is on the same ring, may appear too.
    EXPECT_TRUE(faults.contains(QStringLiteral("a is on a cycle of uses")));
    EXPECT_TRUE(faults.contains(QStringLiteral("c is on a cycle of uses")));
    EXPECT_TRUE(faults.contains(QStringLiteral("d uses e, which the table does not list")));
}
