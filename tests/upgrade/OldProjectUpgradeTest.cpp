// Opening an old project end to end: a drawing of our canvas with an old
// header and its side file, through the project reader.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "OldSideFileWriter.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniDataInit.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/ProjectFile.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "foundation/RecordWriter.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "upgrade/OldProjectUpgrade.h"

namespace {

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MainCanvas().control = &canvas;
        MainCanvas().shapes = canvas.Page().Shapes();
        InstallAniGenHooks();
        OldProjectUpgrade::Install();
        zlFilesClass::MakeTableHook.Set([] { AniDesign().MakeTable(); });
        OldProjectUpgrade::ShowProgressHook.Set([this](const QString& text, int32_t max) {
            progressText = text;
            progressMax = max;
            ++shown;
        });
        OldProjectUpgrade::ProgressValueHook.Set([this](int32_t v) { values.push_back(v); });
        OldProjectUpgrade::HideProgressHook.Set([this] { ++hidden; });
        QObject::connect(&canvas, &Canvas::DocumentReadError, [this](int, int, bool*) { ++readErrors; });

        // The project open before: an empty project with one mark.
        IntiMainData();
        Grouping().Init();
        MainData().VersionTag.bytes = ProjectVersionTag();
        MainData().TotalZhen = 4242;
    }
    void TearDown() override
    {
        ZuInsHaoCountHook.Clear();
        zlFilesClass::UpgradeOldProjectHook.Clear();
        zlFilesClass::MakeTableHook.Clear();
        OldProjectUpgrade::ShowProgressHook.Clear();
        OldProjectUpgrade::ProgressValueHook.Clear();
        OldProjectUpgrade::HideProgressHook.Clear();
    }

    // Three tubes on the canvas, saved as the old project's drawing; then
    // the canvas is emptied, as a new project leaves it.
    QString WriteDrawing(const QString& name)
    {
        Shapes shapes = canvas.Page().Shapes();
        for (int i = 0; i < 3; ++i)
            ids[i] = shapes.AddShape(ShapeTypes::kEllipse, 10 + 100 * i, 10, 80 + 100 * i, 60).ID();
        QByteArray doc;
        EXPECT_TRUE(canvas.SaveDocumentBytes(doc));
        shapes.DeleteAll();
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteFileBytes(path, doc));
        return path;
    }

    QTemporaryDir dir;
    Canvas canvas;
    int32_t ids[3] = {};
    QString progressText;
    int32_t progressMax = -1;
    std::vector<int32_t> values;
    int shown = 0, hidden = 0, readErrors = 0;
};

// The table of element IDs: entry id gets (zu, hao), in use.
DynArray<IdEntry> IdTableOf(std::initializer_list<std::pair<int32_t, IdEntry>> entries)
{
    int32_t top = 0;
    for (const auto& e : entries)
        top = std::max(top, e.first);
    DynArray<IdEntry> t;
    t.ReDim(0, top);
    for (const auto& e : entries)
        t(e.first) = e.second;
    return t;
}

AniEditPara Gradient(int32_t type, int32_t levels)
{
    AniEditPara p;
    p.AniType = 3;
    p.GradientType = type;
    p.GradientLevels = levels;
    return p;
}

std::vector<int32_t> ColorsOf(const AniRecord& a, int32_t lamp)
{
    const DynArray<int32_t>& c = a.Frames(lamp).Colors;
    return std::vector<int32_t>(c.Storage().begin() + 1, c.Storage().end());
}

} // namespace

TEST_F(UpgradeTest, OldProjectOpensAsACurrentOne)
{
    const QString path = WriteDrawing(QStringLiteral("sign.zlq"));
    const int32_t absent = ids[2] + 1;  // an element the drawing no longer has

    OldMainData m;
    // Group 1, single colour: two lamps, one segment in use, no gradient.
    OldZuRecord g1 = OldGroup(0, -1, {OldSegment(1, 3, -1, {Flags({1, 0, 1}), Flags({0x0F, 2, 0})})},
                              {Ids({ids[0]}), Ids({ids[1]})});
    // Group 2, full colour: one lamp; segment 1 in use with a gradient on
    // red, segment 2 not in use (kept as converted, two lamps).
    OldAniRecord rgb = OldSegment(1, 2, -1, {Flags({6, 8})});
    rgb.Para[1] = Gradient(1, 2);
    rgb.RGBInPhase = -1;
    OldZuRecord g2 = OldGroup(1, -1, {rgb, OldSegment(2, 2, 0, {Flags({12, 0}), Flags({2, 2})})}, {Ids({ids[2]})});
    g2.PlayOrder = From0<int32_t>({1});
    // Group 3, always dark in the old set; group 4, always on, not enabled,
    // with a segment in use but no element on the drawing.
    OldZuRecord g3 = OldGroup(3, 0, {}, {});
    OldZuRecord g4 = OldGroup(2, 0, {OldSegment(1, 1, -1, {Flags({1})})}, {});
    m.Groups = From0<OldZuRecord>({g1, g2, g3, g4});
    m.IdTable = IdTableOf({{ids[0], {1, 1, -1}}, {ids[1], {1, 2, -1}}, {ids[2], {2, 1, -1}}, {absent, {1, 3, -1}}});
    m.SpeedIndex = 9;  // beyond the speed list
    m.CarriedValue = 77;
    m.MaxZuCount = 300;
    m.MaxHaoCount = 9999;
    m.TotalZhen = 5;
    ASSERT_TRUE(WriteFileBytes(dir.filePath(QStringLiteral("sign.dat")), EncodeOldMainData(m)));

    ScriptedPromptsGuard prompts;
    ASSERT_TRUE(Files().OpenMainFiles(path));
    EXPECT_TRUE(prompts->calls.empty());
    EXPECT_EQ(canvas.Page().Shapes().Count(), 3);

    const MainDataRecord& d = MainData();
    EXPECT_EQ(d.VersionTag.bytes, ProjectVersionTag());
    EXPECT_EQ(d.SpeedIndex, 1);
    EXPECT_EQ(d.Reserved3, 77);
    EXPECT_EQ(d.MaxZuCount, 120);
    EXPECT_EQ(d.MaxHaoCount, 500);
    EXPECT_EQ(d.TotalZhen, 5);
    ASSERT_EQ(d.Groups.LBound(), 1);
    ASSERT_EQ(d.Groups.UBound(), 120);
    const int32_t types[] = {0, 1, 4, 3, 0};
    for (int zu = 1; zu <= 5; ++zu)
        EXPECT_EQ(d.Groups(zu).ZuType, types[zu - 1]) << zu;
    EXPECT_EQ(d.Groups(2).Enabled, -1);
    EXPECT_EQ(d.Groups(4).Enabled, 0);

    // ID table copied, in-use flags from the drawing; the lists rebuilt.
    EXPECT_EQ(d.IdTable(ids[1]), (IdEntry{1, 2, -1}));
    EXPECT_EQ(d.IdTable(absent), (IdEntry{1, 3, 0}));
    EXPECT_EQ(d.ZuHaoIds(1, 1).Ids(1), ids[0]);
    EXPECT_EQ(d.ZuHaoIds(2, 1).Ids(1), ids[2]);
    EXPECT_EQ(Grouping().ZuInsHaoCount(1), 2);
    EXPECT_EQ(d.Groups(1).LampIds(2).Ids(1), ids[1]);
    EXPECT_EQ(d.Groups(1).LampNumbers(2), 2);

    // Segments in use re-expressed through the planes: brightness from bit
    // 0; red shaped by its gradient (two steps) while green and blue stay.
    const AniRecord& s1 = d.Groups(1).AniRecords(1);
    EXPECT_EQ(ColorsOf(s1, 1), (std::vector<int32_t>{0xFF, 0, 0xFF}));
    EXPECT_EQ(ColorsOf(s1, 2), (std::vector<int32_t>{0xFF, 0, 0}));
    const AniRecord& s2 = d.Groups(2).AniRecords(1);
    EXPECT_EQ(s2.Para[1], rgb.Para[1]);
    EXPECT_EQ(s2.RGBInPhase, -1);
    ASSERT_EQ(s2.Frames.UBound(), 1);
    EXPECT_EQ(ColorsOf(s2, 1), (std::vector<int32_t>{128 + 0xFF00, 0xFF + 0xFF0000}));
    // Not in use: the colours of the flags, with the old lamp count.
    const AniRecord& s3 = d.Groups(2).AniRecords(2);
    ASSERT_EQ(s3.Frames.UBound(), 2);
    EXPECT_EQ(ColorsOf(s3, 1), (std::vector<int32_t>{0xFFFF00, 0}));
    EXPECT_EQ(ColorsOf(s3, 2), (std::vector<int32_t>{0xFF, 0xFF}));
    // In use in a group with no element on the drawing: no lamps.
    EXPECT_EQ(d.Groups(4).AniRecords(1).Frames.UBound(), 0);

    // The play order: copied, or rebuilt for a group stored without one.
    EXPECT_EQ(d.Groups(2).PlayOrder(1), 1);
    ASSERT_TRUE(d.Groups(1).PlayOrder.IsDimensioned());
    EXPECT_EQ(d.Groups(1).PlayOrder(1), 1);

    // Progress: two segments in use of enabled groups (max 3 * 2 + 4); the
    // segment of the disabled group takes the value to the maximum, not past.
    EXPECT_EQ(progressText, QStringLiteral("正升级旧版本数据,请稍候..."));
    EXPECT_EQ(progressMax, 10);
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UpgradeTest, DamagedOrMissingPartsFailAndLeaveTheProjectAsItWas)
{
    const QString path = WriteDrawing(QStringLiteral("shop.zlq"));
    canvas.Page().Shapes().AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10);  // the open project's drawing
    const MainDataRecord before = MainData();
    const QByteArray good = EncodeOldMainData(SmallOldProject());
    auto patched = [&](int at, int32_t value) {
        QByteArray b = good;
        b.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
        return b;
    };
    OldMainData badType = SmallOldProject();
    badType.Groups(1).ZuType = 9;
    OldMainData noIds = SmallOldProject();
    noIds.IdTable.Erase();
    const struct {
        const char* name;
        QByteArray side;  // empty: no side file
    } cases[] = {
        {"no side file", QByteArray()},
        {"truncated", good.left(good.size() - 2)},
        {"a count past the end", patched(2, 1 << 20)},
        {"a negative lower bound", patched(6, -1)},
        {"a huge dimension count", patched(0, 0x7FFF)},
        {"a required array never dimensioned", EncodeOldMainData(noIds)},
        {"a group type outside the old set", EncodeOldMainData(badType)},
    };
    const QString side = dir.filePath(QStringLiteral("shop.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(side);
        if (!c.side.isEmpty()) {
            ASSERT_TRUE(WriteFileBytes(side, c.side));
        }
        ScriptedPromptsGuard prompts;
        EXPECT_FALSE(Files().OpenMainFiles(path));
        EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("打开文件失败!")});
        EXPECT_TRUE(MainData() == before);
        EXPECT_EQ(canvas.Page().Shapes().Count(), 1);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(readErrors, 0);
}

// A drawing the canvas cannot read: it is handed to the canvas first, whose
// read-error event comes before the reader's "打开文件失败!", whether a side
// file lies beside it or not. The canvas, the project and the file stay.
TEST_F(UpgradeTest, ADrawingTheCanvasCannotReadFailsBeforeTheSideFile)
{
    // A project of this version whose tag was changed to the previous one's:
    // its drawing lies behind the header, so the file is no drawing.
    QByteArray drawing;
    ASSERT_TRUE(canvas.SaveDocumentBytes(drawing));
    RecordWriter project;
    ProjectFile::Encode(project, drawing, MainData());
    QByteArray retagged = project.ToByteArray();
    retagged.replace(4, 30, QByteArray("ZorlantlumVer2.00").leftJustified(30, ' '));
    const struct {
        const char* name;
        QByteArray file;
        bool sideFile;
    } cases[] = {
        {"the previous control's drawing beside its side file",
         QByteArray("POLARDraw document of the previous version"), true},
        {"a current project retagged, no side file", retagged, false},
    };
    const int32_t mark = canvas.Page().Shapes().AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10).ID();
    const MainDataRecord before = MainData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("old.zlq"));
        const QString side = dir.filePath(QStringLiteral("old.dat"));
        ASSERT_TRUE(WriteFileBytes(path, c.file));
        QFile::remove(side);
        if (c.sideFile) {
            ASSERT_TRUE(WriteFileBytes(side, EncodeOldMainData(SmallOldProject())));
        }
        ScriptedPromptsGuard prompts;
        qsizetype messagesAtReadError = -1;
        const QMetaObject::Connection order = QObject::connect(
            &canvas, &Canvas::DocumentReadError, [&](int, int, bool*) { messagesAtReadError = prompts->Messages().size(); });
        readErrors = 0;
        EXPECT_FALSE(Files().OpenMainFiles(path));
        QObject::disconnect(order);
        EXPECT_EQ(readErrors, 1);
        EXPECT_EQ(messagesAtReadError, 0);
        EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("打开文件失败!")});
        EXPECT_TRUE(MainData() == before);
        EXPECT_EQ(canvas.Page().Shapes().Count(), 1);
        EXPECT_EQ(canvas.Page().Shapes().Item(1).ID(), mark);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.file);
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(UpgradeTest, OnlyFilesWithoutTheCurrentTagGoToTheUpgrade)
{
    int upgrades = 0;
    zlFilesClass::UpgradeOldProjectHook.Set([&](const QString&) {
        ++upgrades;
        return 0;
    });
    const QByteArray len("\x10\x00\x00\x00", 4);
    const struct {
        const char* name;
        QByteArray head;
        bool old;
    } cases[] = {
        {"current", len + "ZorlantlumVer3.00             ", false},
        {"a later minor version", len + "ZorlantlumVer3.10", false},
        {"lower case", len + "zorlantlumVer3.00             ", true},
        {"another version", len + "ZorlantlumVer2.00             ", true},
        {"short", len + "ZorlantlumVer", true},
        {"empty", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("v.zlq"));
        ASSERT_TRUE(WriteFileBytes(path, c.head));
        ScriptedPromptsGuard prompts;
        upgrades = 0;
        Files().OpenMainFiles(path);
        EXPECT_EQ(upgrades, c.old ? 1 : 0);
    }
}
