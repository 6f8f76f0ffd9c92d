// Preset-style files and the style copy buffer: the bytes written, what
// passes between a file and the editor's state, the refusal of the other
// colour kind, and files that are missing, damaged or longer than the
// record. Also the recent-files list and the clearing of empty groups.
#include <QDir>

#include "TestFiles.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

#include "ProjectFixture.h"
#include "core/AniStyleRecord.h"
#include "canvas/Canvas.h"
#include "core/AniStyleDialogs.h"
#include "foundation/Folders.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"

namespace {

// Little-endian bytes built by hand, independent of the record writer.
class Bytes {
public:
    // Appends the value's bytes as they sit in memory, two or four of them, and returns the
    // builder so calls chain.
    Bytes& I16(int16_t v) { return put(&v, 2); }
    Bytes& I32(int32_t v) { return put(&v, 4); }
    // Builds one effect block as the golden file lays it out: eleven 32-bit fields and two 16-bit
    // flags, 48 bytes in all.
    Bytes& Block(const AniEditPara& p)
    {
        for (int32_t v : {p.AniType, p.GradientType, p.GradientLevels, p.LoopStart, p.LoopWidth, p.LoopCount,
                          p.LoopSpacing, p.StackCount, p.OnPeriod, p.OffPeriod, p.ParaZhen})
            I32(v);
        return I16(p.ShowLines).I16(p.ParaFlag2);
    }
    // Holds the bytes built so far, which are compared with file contents or spliced with parts of
    // a saved file.
    QByteArray b;

private:
    Bytes& put(const void* p, int n)
    {
        b.append(static_cast<const char*>(p), n);
        return *this;
    }
};

// Gives every block field a distinct value: the type as given, base + 1 to base + 10 in order,
// ShowLines -1 and ParaFlag2 base + 11. A value taken from the wrong block or field therefore
// shows up.
AniEditPara Para(int32_t base, int32_t type)
{
    return AniEditPara{type, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8, base + 9,
                       base + 10, static_cast<int16_t>(-1), static_cast<int16_t>(base + 11)};
}


// A failed ASSERT here returns only from this helper; the test then goes on and fails on the
// missing or wrong file.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class StyleFilesTest : public testing::Test {
protected:
    // Resets and collects the session so the editor state and style buffer start empty. Looping
    // tests call it again for each case and reuse the same temporary folder.
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // An editor state of one colour kind with four distinct blocks.
    static AniStyleRecord State(bool rgb, int32_t base)
    {
        AniStyleRecord s;
        // The colour kind is set in ZuType, IsRGB and RGBInPhase in step, with -1 standing for
        // true.
        s.ZuType = rgb ? 1 : 0;
        s.IsRGB = rgb ? -1 : 0;
        s.ClipLampCount = 6;
        s.ClipFrameCount = 40 + base;
        s.EditChannel = rgb ? 2 : 0;
        s.PreviewRed = -1;
        s.PreviewBlue = -1;
        s.RGBInPhase = rgb ? -1 : 0;
        // One element list holding one item with ID 77, which a save made at start does not write,
        // as the golden bytes show.
        s.ElementShapes.ReDim(0, 1);
        s.ElementShapes(1).Items.ReDim(0, 1);
        s.ElementShapes(1).Items(1).ID = 77;
        // Block b gets type 4 + b and base + 100 b, so block 3 of State(x, 0) has type 7.
        for (int b = 0; b < 4; ++b)
            s.EditParaTable[b] = Para(base + 100 * b, 4 + b);
        return s;
    }
    QTemporaryDir dir;
};

TEST_F(StyleFilesTest, GoldenBytesOfAStyleSavedAtStart)
{
    AniEditState() = State(false, 0);
    ScriptedPromptsGuard prompts;
    ASSERT_TRUE(Files().AniSaveStyles(Path("a.zsl")));
    // A successful save shows no message.
    EXPECT_TRUE(prompts->calls.empty());

    // Nothing but the switches and the blocks (without ParaZhen) comes
    // from the editor; the rest is the empty buffer's.
    Bytes want;
    want.I32(0).I32(0).I32(0);         // Reserved1, Reserved2, ZuType
    want.I16(0);                       // ElementShapes: never dimensioned
    want.I32(0).I32(0).I16(0);         // ClipLampCount, Reserved3, IsRGB
    want.I32(0).I32(0);                // ClipFrameCount, EditChannel
    want.I16(-1).I16(0).I16(-1).I16(0);  // previews, RGBInPhase
    for (int b = 0; b < 4; ++b) {
        AniEditPara p = State(false, 0).EditParaTable[b];
        p.ParaZhen = 0;
        want.Block(p);
    }
    // The header is 12 + 2 + 10 + 8 + 8 = 40 bytes; with four 48-byte blocks that makes 232.
    ASSERT_EQ(want.b.size(), 232);
    EXPECT_EQ(ReadAll(Path("a.zsl")), want.b);
}

TEST_F(StyleFilesTest, AllFourBlocksGoThereAndBack)
{
    for (bool rgb : {false, true}) {
        // Each colour kind runs on a fresh session.
        SetUp();
        const AniStyleRecord saved = State(rgb, 0);
        AniEditState() = saved;
        ASSERT_TRUE(Files().AniSaveStyles(Path("s.zsl")));

        // Every field differs from the saved state, previews and RGBInPhase included. The expected
        // record below therefore shows exactly which fields the open takes from the file.
        AniStyleRecord other = State(rgb, 1000);
        other.PreviewRed = 0;
        other.PreviewGreen = -1;
        other.RGBInPhase = rgb ? 0 : -1;
        AniEditState() = other;
        ScriptedPromptsGuard prompts;
        ASSERT_TRUE(Files().AniOpenStyles(Path("s.zsl")));
        EXPECT_TRUE(prompts->calls.empty());

        AniStyleRecord want = other;  // lamps, frames, channel and ParaZhen stay
        want.PreviewRed = saved.PreviewRed;
        want.PreviewGreen = saved.PreviewGreen;
        want.PreviewBlue = saved.PreviewBlue;
        want.RGBInPhase = saved.RGBInPhase;
        for (int b = 0; b < 4; ++b) {
            want.EditParaTable[b] = saved.EditParaTable[b];
            want.EditParaTable[b].ParaZhen = other.EditParaTable[b].ParaZhen;
        }
        EXPECT_TRUE(AniEditState() == want) << rgb;
        // The buffer keeps the file as read: block 3 of State(rgb, 0) has type 4 + 3 = 7.
        EXPECT_EQ(StyleBuffer().EditParaTable[3].AniType, 7);
    }
}

TEST_F(StyleFilesTest, TheOtherColourKindIsRefused)
{
    for (bool savedRgb : {true, false}) {
        SetUp();
        AniEditState() = State(savedRgb, 0);
        ASSERT_TRUE(Files().AniSaveStyles(Path("k.zsl")));
        // The editor holds the other colour kind with different values, so any change made by the
        // refused open would show.
        const AniStyleRecord editor = State(!savedRgb, 500);
        AniEditState() = editor;
        ScriptedPromptsGuard prompts;
        EXPECT_FALSE(Files().AniOpenStyles(Path("k.zsl")));
        // Exactly one message is shown, with the program title and only an OK button.
        ASSERT_EQ(prompts->Messages(), QStringList{"组类型不同,无法进行要求的操作!"});
        EXPECT_EQ(prompts->calls[0].title, kTitle2003());
        EXPECT_EQ(prompts->calls[0].buttons, Prompts::Ok);
        EXPECT_TRUE(AniEditState() == editor);
        EXPECT_EQ(StyleBuffer().IsRGB, savedRgb ? -1 : 0);  // the buffer holds the refused file
    }
}

TEST_F(StyleFilesTest, BlockZeroOfAFileIsTakenOnlyWithARealEffectType)
{
    // Files written before block 0 was carried hold zeros there.
    const std::pair<int32_t, bool> cases[] = {{0, false}, {-1, false}, {24, false}, {98, false},
                                              {1, true},  {23, true},  {99, true}};
    for (const auto& [type, taken] : cases) {
        SetUp();
        AniStyleRecord file = State(false, 0);
        // The file is written with the record writer rather than a save, so block 0 holds exactly
        // what is set here.
        file.EditParaTable[0].AniType = type;
        RecordWriter w;
        WriteField(w, file);
        WriteAll(Path("old.zsl"), w.ToByteArray());

        const AniStyleRecord editor = State(false, 300);
        AniEditState() = editor;
        ASSERT_TRUE(Files().AniOpenStyles(Path("old.zsl")));
        // Of the types tried, 1, 23 and 99 take block 0 from the file, LoopStart included. The
        // types 0, -1, 24 and 98 leave the editor's block 0, and block 2 comes from the file every
        // time.
        EXPECT_EQ(AniEditState().EditParaTable[0].AniType, taken ? type : editor.EditParaTable[0].AniType) << type;
        EXPECT_EQ(AniEditState().EditParaTable[0].LoopStart,
                  taken ? file.EditParaTable[0].LoopStart : editor.EditParaTable[0].LoopStart);
        EXPECT_EQ(AniEditState().EditParaTable[2].LoopStart, file.EditParaTable[2].LoopStart);
    }
}

TEST_F(StyleFilesTest, MissingOrDamagedFilesChangeNothing)
{
    AniEditState() = State(false, 0);
    ASSERT_TRUE(Files().AniSaveStyles(Path("good.zsl")));
    const QByteArray good = ReadAll(Path("good.zsl"));

    Bytes huge;  // an element list that claims far more than the file holds
    // The three header fields, a dimension count of 1, then an element count of 0x7FFFFFFF and a
    // lower bound of 0, with no elements behind them.
    huge.I32(0).I32(0).I32(0).I16(1).I32(0x7FFFFFFF).I32(0);
    Bytes bound;  // element lists from lower bound 5
    // One dimension with one element from lower bound 5, followed by the good file from byte 14,
    // just past its own zero dimension count.
    bound.I32(0).I32(0).I32(0).I16(1).I32(1).I32(5);
    bound.b += good.mid(14);
    Bytes twoDims;
    // Two dimensions, each with count 0 and lower bound 0.
    twoDims.I32(0).I32(0).I32(0).I16(2).I32(0).I32(0).I32(0).I32(0);
    twoDims.b += good.mid(14);
    const std::pair<const char*, QByteArray> files[] = {
        {"truncated.zsl", good.left(good.size() - 1)},
        {"empty.zsl", QByteArray()},
        {"huge.zsl", huge.b},
        {"bound.zsl", bound.b},
        {"twodims.zsl", twoDims.b},
    };
    for (const auto& [name, bytes] : files)
        WriteAll(Path(name), bytes);

    const AniStyleRecord editor = State(false, 900);
    AniEditState() = editor;
    // The buffer holds a different state of the other kind, so a partly read file overwriting it
    // would show.
    StyleBuffer() = State(true, 5);
    const AniStyleRecord buffer = StyleBuffer();
    for (const char* name : {"missing.zsl", "truncated.zsl", "empty.zsl", "huge.zsl", "bound.zsl", "twodims.zsl"}) {
        ScriptedPromptsGuard prompts;
        // Every case fails with the same single message and changes neither the editor nor the
        // buffer.
        EXPECT_FALSE(Files().AniOpenStyles(Path(name))) << name;
        EXPECT_EQ(prompts->Messages(), QStringList{"打开文件失败!"}) << name;
        EXPECT_TRUE(AniEditState() == editor) << name;
        EXPECT_TRUE(StyleBuffer() == buffer) << name;
    }
    // A failed open does not create the file.
    EXPECT_FALSE(QFile::exists(Path("missing.zsl")));
}

TEST_F(StyleFilesTest, ElementListsAreReadAndLeftToTheEditor)
{
    // A buffer that holds element lists (another writer's file) reads back
    // whole; the editor keeps its own lamps.
    AniStyleRecord file = State(true, 0);
    // Odd reserved bytes, a line colour and the last reserved slot must all survive the read.
    file.ElementShapes(1).Items(1).Reserved1 = QByteArray("\xD4\xAA", 2);
    file.ElementShapes(1).Items(1).LineColor = 255;
    file.ElementShapes(1).Items(1).Reserved2[15] = 9;
    RecordWriter w;
    WriteField(w, file);
    WriteAll(Path("lists.zsl"), w.ToByteArray());

    AniStyleRecord editor = State(true, 10);
    editor.ElementShapes.ReDim(0, 3);
    AniEditState() = editor;
    ASSERT_TRUE(Files().AniOpenStyles(Path("lists.zsl")));
    // The buffer matches the written record field for field, element items included.
    EXPECT_TRUE(StyleBuffer() == file);
    // The editor's own element list, with upper bound 3, is left as it was.
    EXPECT_EQ(AniEditState().ElementShapes.UBound(), 3);
}

TEST_F(StyleFilesTest, SavingReplacesTheWholeFileOrNothing)
{
    // 1000 filler bytes, longer than the record.
    WriteAll(Path("long.zsl"), QByteArray(1000, '\xAB'));
    AniEditState() = State(true, 0);
    ASSERT_TRUE(Files().AniSaveStyles(Path("long.zsl")));
    // The save truncates, so only the 232 record bytes remain.
    EXPECT_EQ(ReadAll(Path("long.zsl")).size(), 232);

    // A folder that is not there: reported, the buffer as it was.
    const AniStyleRecord buffer = StyleBuffer();
    AniEditState() = State(true, 50);
    ScriptedPromptsGuard prompts;
    // The missing folder makes the write fail, and the buffer keeps what it held before the call.
    EXPECT_FALSE(Files().AniSaveStyles(Path("no/such/folder/x.zsl")));
    EXPECT_EQ(prompts->Messages(), QStringList{"保存文件失败!"});
    EXPECT_TRUE(StyleBuffer() == buffer);
}

TEST_F(StyleFilesTest, StyleDialogsAndCopyBuffer)
{
    AniEditState() = State(false, 0);
    ScriptedPromptsGuard prompts;
    Prompts::FileAnswer chosen;
    chosen.accepted = true;
    chosen.files = QStringList{Path("霓虹.zsl")};
    // Two accepted answers naming the same file serve the save and the first open; the third
    // answer is a cancel.
    prompts->fileAnswers.push_back(chosen);
    prompts->fileAnswers.push_back(chosen);
    prompts->fileAnswers.push_back(Prompts::FileAnswer{});  // cancelled

    QString name;
    ASSERT_TRUE(AniStyleDialogs::CmdSaveStyles(nullptr, name));
    // The returned name drops the folder and the .zsl extension.
    EXPECT_EQ(name, "霓虹");
    name.clear();
    ASSERT_TRUE(AniStyleDialogs::CmdOpenStyles(nullptr, name));
    EXPECT_EQ(name, "霓虹");
    // The cancelled dialog makes the open return false.
    EXPECT_FALSE(AniStyleDialogs::CmdOpenStyles(nullptr, name));

    // Only dialogs were shown, no message boxes.
    ASSERT_EQ(prompts->calls.size(), 3u);  // three dialogs, no message
    const Prompts::FileRequest& save = prompts->calls[0].file;
    const Prompts::FileRequest& open = prompts->calls[1].file;
    EXPECT_EQ(save.title, "保存当前参数");
    EXPECT_EQ(open.title, "打开预设样式");
    EXPECT_EQ(save.mode, Prompts::FileRequest::Mode::Save);
    EXPECT_TRUE(save.overwritePrompt);
    for (const Prompts::FileRequest* r : {&save, &open}) {
        EXPECT_EQ(r->filters, QStringList{"Lumiquad预设样式 (*.zsl) (*.zsl)"});
        EXPECT_EQ(r->directory, Folders::UserDataDir() + "/预设样式");
        // The dialogs' folder exists once they have run.
        EXPECT_TRUE(QDir(r->directory).exists());
    }

    // The copy buffer file sits in the temp folder under a fixed name.
    EXPECT_EQ(zlFilesClass::StyleCopyBufferPath(), TempPath() + "/Temp1.zcp");
}

// ---- members that nothing calls yet

TEST_F(StyleFilesTest, RecentFilesListRoundTrip)
{
    // With no list file, opening fails and the list is left as it was.
    QFile::remove(zlFilesClass::NewlyFilesPath());
    Files().NewlyFiles[0] = "x";
    EXPECT_FALSE(Files().OpenNewlyFiles());
    EXPECT_EQ(Files().NewlyFiles[0], "x");

    // A non-ASCII path in local 8-bit encoding, so its byte count can differ from its character
    // count.
    Files().NewlyFiles[0] = QFile::encodeName("/home/u/标志.zlq");
    Files().NewlyFiles[10] = "/tmp/b.zlq";
    ASSERT_TRUE(Files().SaveNewlyFiles());
    // Each of the 11 entries takes a 2-byte length and then its bytes: 22, plus the bytes of entry
    // 0, plus 10 for "/tmp/b.zlq". Empty entries add only their length.
    EXPECT_EQ(ReadAll(zlFilesClass::NewlyFilesPath()).size(), 11 * 2 + Files().NewlyFiles[0].size() + 10);
    const auto saved = Files().NewlyFiles;
    Files().NewlyFiles = {};
    ASSERT_TRUE(Files().OpenNewlyFiles());
    EXPECT_EQ(Files().NewlyFiles, saved);

    // A length of 5, low byte first, with only two bytes behind it; the open fails and the list
    // stays as saved.
    WriteAll(zlFilesClass::NewlyFilesPath(), QByteArray::fromHex("0500") + "ab");  // 5 bytes claimed, 2 there
    EXPECT_FALSE(Files().OpenNewlyFiles());
    EXPECT_EQ(Files().NewlyFiles, saved);
}

TEST_F(StyleFilesTest, ClearingGroupsWithoutElements)
{
    // The project data has lamps for group 3, and the 13 rectangles give the name table shapes to
    // refer to.
    MainData() = SampleProject();  // group 3 has lamps in the table
    Canvas canvas;
    for (int id = 1; id <= 13; ++id)
        canvas.Page().Shapes().AddShape(ShapeTypes::kRectangle, 1, 1, 2, 2);
    // Rebuilds the name table from the canvas shapes before the clearing reads it.
    Grouping().ReMakNameTab(canvas.Page().Shapes());
    // Group 120 is enabled and has animation records but no elements.
    ZuRecord& empty = MainData().Groups(120);
    empty.Enabled = -1;
    empty.AniRecords.ReDimPreserve(0, 2);
    const ZuRecord three = MainData().Groups(3);

    Files().MainDataClsForDisbleData();
    EXPECT_TRUE(MainData().Groups(3) == three);
    // The emptied group is disabled, unnamed and cut back to AniRecords 0 to 0, while group 3 is
    // unchanged.
    EXPECT_EQ(empty.Enabled, 0);
    EXPECT_TRUE(empty.Name.isEmpty());
    EXPECT_EQ(empty.AniRecords.LBound(), 0);
    EXPECT_EQ(empty.AniRecords.UBound(), 0);
}

} // namespace
