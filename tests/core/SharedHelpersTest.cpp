/*
 * Checks a set of shared helpers, the folder path rules and the per-session instance store, with
 * each test standing alone. Colour splitting, play-speed selection, short waits, file deletion and
 * command-line parsing are driven by small tables of inputs and expected results. The folder tests
 * check that program paths cannot leave their folders and that the work folder is closed to
 * others. The session test checks that a reset session keeps its old instances alive until retired
 * sessions are collected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "foundation/Folders.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/widgets/StartUp.h"

TEST(SharedHelpers, SplitColor)
{
    // Negative input is cleared to 0. Otherwise the low byte becomes R, the next G and the third
    // B, so 258 (0x102) gives R 2, G 1, B 0; the top byte stays in Color but goes into no part.
    const struct { int32_t in; int32_t color; int r, g, b; } cases[] = {
        {-1, 0, 0, 0, 0}, {258, 258, 2, 1, 0}, {0x00FFFFFF, 0x00FFFFFF, 255, 255, 255},
        {0x123456, 0x123456, 0x56, 0x34, 0x12}, {0x7F000000, 0x7F000000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ColorParts p;
        p.Color = c.in;
        SplitColor(p);
        EXPECT_EQ(p.Color, c.color);
        EXPECT_EQ(p.R, c.r);
        EXPECT_EQ(p.G, c.g);
        EXPECT_EQ(p.B, c.b);
    }
}

TEST(SharedHelpers, SetPlaySpeed)
{
    Session::Reset();
    FillSpeedTable();
    // Index 9 lies past the eight speeds, so SetPlaySpeed falls back to index 1 and a 40 ms
    // period.
    MainData().SpeedIndex = 9;
    SetPlaySpeed(MainData().SpeedIndex);
    EXPECT_EQ(MainData().SpeedIndex, 1);
    EXPECT_EQ(FramePeriodMs(), 40);
    // These agree with 1000 ms over the speed table {50, 25, 17, 13, 10, 8, 5, 3}, rounded: 1000 /
    // 17 = 58.8 gives 59, and 1000 / 3 gives 333.
    const int32_t periods[] = {20, 40, 59, 77, 100, 125, 200, 333};
    for (int32_t row = 0; row < 8; ++row) {
        // A copy is passed so nothing SetPlaySpeed does to its argument can move the loop counter.
        int32_t r = row;
        SetPlaySpeed(r);
        EXPECT_EQ(FramePeriodMs(), periods[row]) << row;
        EXPECT_EQ(MainData().SpeedIndex, row);
    }
}

TEST(SharedHelpers, WaitMsZeroDoesNotPumpEvents)
{
    bool fired = false;
    QObject scope;  // the call goes with the test, fired or not
    QTimer::singleShot(0, &scope, [&] { fired = true; });
    // Zero and negative waits return without running the event loop, so the zero-delay timer has
    // not fired; the 30 ms wait runs it.
    WaitMs(0);
    WaitMs(-5);
    EXPECT_FALSE(fired);
    QElapsedTimer t;
    t.start();
    WaitMs(30);
    EXPECT_TRUE(fired);
    EXPECT_GE(t.elapsed(), 30);
}

TEST(SharedHelpers, DeleteFilesDeletesFilesOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.tmp"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The file is read-only for its owner, yet DeleteFiles still removes it.
    QFile::setPermissions(file, QFile::ReadOwner);
    DeleteFiles(file);
    EXPECT_FALSE(QFile::exists(file));
    DeleteFiles(file);  // missing: nothing happens
    const QString sub = dir.filePath(QStringLiteral("sub"));
    QDir().mkpath(sub);
    // A folder path is left in place.
    DeleteFiles(sub);
    EXPECT_TRUE(QDir(sub).exists());
}

TEST(SharedHelpers, CommandLineProject)
{
    EXPECT_EQ(CommandLineProject({}), QString());
    EXPECT_EQ(CommandLineProject({QStringLiteral("\"/a b/c.zlq\"")}), QStringLiteral("/a b/c.zlq"));
    EXPECT_EQ(CommandLineProject({QStringLiteral("/x.zlq"), QStringLiteral("more")}), QStringLiteral("/x.zlq"));
    // A lone quote is not read as a quoted empty name and comes back as given.
    EXPECT_EQ(CommandLineProject({QStringLiteral("\"")}), QStringLiteral("\""));
}

TEST(Folders, ProgramPathsStayInsideTheirFolders)
{
    const QString work = Folders::WorkDir();
    // The leading \Temp folder maps onto the work folder, matched without regard to case, and
    // backslashes become slashes.
    EXPECT_EQ(Folders::ProgramPath(QStringLiteral("\\Temp\\Temp01")), work + QStringLiteral("/Temp01"));
    EXPECT_EQ(Folders::ProgramPath(QStringLiteral("\\temp\\Draw.tmp")), work + QStringLiteral("/Draw.tmp"));
    EXPECT_EQ(Folders::ProgramPath(QStringLiteral("\\Soft\\com.sys")),
              Folders::ProgramPath(QStringLiteral("\\soft\\com.sys")));
    // A path that climbs out through .. yields an empty string rather than a path outside.
    EXPECT_TRUE(Folders::ProgramPath(QStringLiteral("\\Temp\\..\\..\\etc\\passwd")).isEmpty());
    EXPECT_FALSE(Folders::SafeJoin(QStringLiteral("/a/b"), QStringLiteral("../c")).has_value());
    EXPECT_FALSE(Folders::SafeJoin(QStringLiteral("/a/b"), QStringLiteral("/etc")).has_value());
    EXPECT_EQ(*Folders::SafeJoin(QStringLiteral("/a/b"), QStringLiteral("c\\d")), QStringLiteral("/a/b/c/d"));
}

TEST(Folders, WorkFolderIsPrivate)
{
    ASSERT_TRUE(Folders::EnsureWorkDir());
    const QFile::Permissions p = QFile::permissions(Folders::WorkDir());
    EXPECT_TRUE(p & QFile::WriteOwner);
    // Group read, other read and other write must all be off.
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST(Session, ResetDropsInstancesLater)
{
    struct Counter {
        int n = 0;
    };
    Session::Current().Get<Counter>().n = 5;
    Session& before = Session::Current();
    EXPECT_EQ(&before.Get<Counter>(), &Session::Current().Get<Counter>());
    Counter* old = &before.Get<Counter>();
    // After Reset, a fresh Counter starts at 0 while the old pointer still reads 5.
    Session::Reset();
    // The old instance stays valid until the retired sessions are collected.
    EXPECT_EQ(old->n, 5);
    EXPECT_EQ(Session::Current().Get<Counter>().n, 0);
    // Collected last, after the final read through the old pointer, so that read stays valid.
    Session::CollectRetired();
}
