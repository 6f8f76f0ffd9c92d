// Clip and template files: golden bytes, round trips, damaged files refused
// with the message, the template cut from the selection and its save, and
// the template browser's strip.
#include "ClipDocFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "clipeditor/ClipFile.h"
#include "clipeditor/TemplateBrowser.h"
#include "clipeditor/TemplateBrowserRules.h"
#include "clipeditor/TemplateFile.h"
#include "clipeditor/TemplateSet.h"
#include "foundation/Cp936.h"
#include "foundation/RecordWriter.h"

namespace {

// Reads a whole file back; a file that cannot be opened gives an empty array, so a missing output
// fails the byte comparisons against the non-empty goldens here.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites any earlier file of that name. An ASSERT inside a void helper returns only from the
// helper, so the calling test goes on and then fails when it reads the file.
void PutFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each test gets its own temporary folder for the files it writes. It also gets a scripted prompt
// guard whose recorded calls the tests check for messages.
class ClipFilesTest : public ClipDocTest {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    ScriptedPromptsGuard prompts;
};

TEST_F(ClipFilesTest, ClipFilesHoldTheFourPlanesByteForByte)
{
    // 12 lamps x 100 frames, all four planes of that shape.
    ASSERT_TRUE(OpenClip(1, 12, 100));
    Pattern();
    const QByteArray bytes = ClipFile::Encode(ClipPlanes());
    // Each plane costs 22 bytes around its levels: 2 for the dimension count, 16 for two count and
    // lower-bound pairs, and the closing 4. It also takes one byte per cell of lamps 0..12 by
    // frames 0..100, so 22 + 13 x 101 = 1335 bytes, times four planes.
    EXPECT_EQ(bytes.size(), 4 * (22 + 13 * 101));
    EXPECT_EQ(ClipFile::Decode(bytes), ClipPlanes());
    // Plane 1's descriptor and its first levels: lamp index fastest.
    const int32_t head[] = {13, 0, 101, 0};
    // Plane 0's record: its descriptor, its levels and its 32-bit frame.
    const qsizetype plane1 = 22 + 13 * 101;
    // The dimension count is written as a 16-bit value.
    EXPECT_EQ(bytes.mid(plane1, 2), QByteArray("\x02\x00", 2));
    // The counts and lower bounds follow in dimension order, lamps before frames.
    EXPECT_EQ(bytes.mid(plane1 + 2, 16), QByteArray(reinterpret_cast<const char*>(head), 16));
    // With lamps varying fastest, cell (lamp, frame) sits at lamp + 13 x frame past the 18 header
    // bytes. Cell (2, 1) is therefore at offset 15, where Pattern stored 2 x 10 + 1 = 21.
    EXPECT_EQ(static_cast<uint8_t>(bytes[plane1 + 18 + 13 + 2]), 21);  // lamp 2, frame 1

    // A segment loaded with 10 frames and cut to 8: plane 0 keeps its 10.
    FreshProject();
    ASSERT_TRUE(OpenClip(1, 5, 10));
    int32_t eight = 8;
    ASSERT_TRUE(doc.SetUseZen(eight));
    // The ".zlc" extension is added to a name given without one.
    ASSERT_TRUE(doc.SaveClipAs(Path("cut")));
    const QByteArray cut = FileBytes(Path("cut.zlc"));
    // Plane 0 keeps lamps 0..5 by frames 0..10, which is 22 + 6 x 11 = 88 bytes. Planes 1..3 hold
    // the 8 frames left, 22 + 6 x 9 = 76 bytes each, and the mixed shapes still read back equal.
    EXPECT_EQ(cut.size(), 88 + 3 * 76);
    const std::optional<DynArray<ClipPlane>> back = ClipFile::Read(Path("cut.zlc"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, ClipPlanes());
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

TEST_F(ClipFilesTest, DamagedFilesAreRefusedWithTheMessage)
{
    ASSERT_TRUE(OpenClip(1, 3, 4));
    const QByteArray clip = ClipFile::Encode(ClipPlanes());
    TemplateRecord t;
    t.Name = "ab";
    t.CellCount = 2;
    t.Cells.ReDim(0, 2);
    const QByteArray strip = TemplateFile::Encode(t);
    // i32 gives the four in-memory bytes of a 32-bit value. with overwrites part.size() bytes at
    // an offset in a copy, so each case damages exactly one field.
    const auto i32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const auto with = [](QByteArray b, qsizetype at, const QByteArray& part) { return b.replace(at, part.size(), part); };
    // Plane 1 starts after plane 0's 22 + 4 x 5 bytes.
    const qsizetype plane1 = 22 + 4 * 5;
    // The template's descriptor follows 30 + 2 + 2 + 4 + 2 bytes.
    const qsizetype cells = 40;
    struct Case {
        const char* name;
        bool isClip;
        QByteArray bytes;
    };
    // The clip cases damage plane 1's dimension count at plane1, its lamp count at plane1 + 2 and
    // its lamp lower bound at plane1 + 6. The template cases damage the cell count at 34, after 30
    // zero bytes, a 2-byte length and "ab", and the cells' descriptor at 40 and 42.
    const Case cases[] = {
        {"a truncated clip", true, clip.left(clip.size() - 1)},
        {"a clip with a byte after its planes", true, clip + QByteArray(1, '\0')},
        {"three dimensions", true, with(clip, plane1, QByteArray("\x03\x00", 2))},
        {"a lower bound of 1", true, with(clip, plane1 + 6, i32(1))},
        {"a huge lamp count", true, with(clip, plane1 + 2, i32(0x7fffffff))},
        {"more than 500 lamps", true, with(clip, plane1 + 2, i32(502))},
        {"planes 1..3 of different shapes", true,
         [&] {
             // Planes 1..3 must share one shape; here plane 3 gets frames 0..5 while the others
             // have 0..4.
             DynArray<ClipPlane> planes = ClipPlanes();
             planes(3).Levels.ReDim(0, 3, 0, 5);
             return ClipFile::Encode(planes);
         }()},
        {"a truncated template", false, strip.left(strip.size() - 1)},
        {"a cell count not matching the cells", false, with(strip, 34, i32(3))},
        {"two dimensions of cells", false, with(strip, cells, QByteArray("\x02\x00", 2))},
        {"a huge cell count", false, with(strip, cells + 2, i32(0x7fffffff))},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below covers this case alone: every refusal must
        // raise exactly one message with the fixed text and title.
        prompts->calls.clear();
        PutFile(Path("bad"), c.bytes);
        const bool read = c.isClip ? ClipFile::Read(Path("bad")).has_value() : TemplateFile::Read(Path("bad")).has_value();
        EXPECT_FALSE(read) << c.name;
        ASSERT_EQ(prompts->calls.size(), 1u) << c.name;
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("打开文件失败!")) << c.name;
        EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004")) << c.name;
    }
    // The undamaged bytes read.
    EXPECT_NO_THROW(ClipFile::Decode(clip));
    EXPECT_NO_THROW(TemplateFile::Decode(strip));
}

TEST_F(ClipFilesTest, TheSelectionSavedAsATemplate)
{
    ASSERT_TRUE(OpenClip(1, 30, 50));
    Pattern();
    // Lamps 3..5, frames 10..11, saved under a Chinese name typed without
    // its extension.
    Select(2, 9, 5, 11);
    // The ".zlp" extension is appended, and the typed name, without it, is what the file stores.
    ASSERT_TRUE(doc.SaveTemplateAs(Path(QStringLiteral("模板甲"))));
    const QByteArray bytes = FileBytes(Path(QStringLiteral("模板甲.zlp")));
    // Names are stored in Cp936; these three characters take two bytes each.
    const QByteArray name = Cp936::Encode(QStringLiteral("模板甲"));
    ASSERT_EQ(name.size(), 6);
    // The golden bytes are 30 zero bytes, the length-prefixed name, the 32-bit cell count 6 and a
    // 16-bit zero. They end with a one-dimension descriptor for cells 0..6 and seven 7-byte cells,
    // left zero for now.
    RecordWriter w;
    w.Bytes(QByteArray(30, '\0').constData(), 30);
    w.VarText(name);
    w.I32(6);
    w.I16(0);
    const int32_t counts[] = {7}, lbounds[] = {0};
    w.Descriptor(1, counts, lbounds);
    for (int i = 0; i < 7; ++i)
        w.Bytes("\0\0\0\0\0\0\0", 7);
    QByteArray golden = w.ToByteArray();
    // Cells 1..6 in the order the file holds them: the selection's last frame first, lamps rising
    // within a frame. Cell 0 stays zero.
    const int order[6][2] = {{3, 11}, {4, 11}, {5, 11}, {3, 10}, {4, 10}, {5, 10}};
    for (int i = 0; i < 6; ++i) {
        const int lamp = order[i][0], frame = order[i][1];
        const uint8_t r = static_cast<uint8_t>(L(1, lamp, frame)), g = static_cast<uint8_t>(L(2, lamp, frame)),
                      b = static_cast<uint8_t>(L(3, lamp, frame));
        // Each cell is the R, G and B bytes followed by the packed colour. For lamp 3, frame 11
        // that is 41, 141, 11 and 41 + 36096 + 720896 = 757033.
        const int32_t color = r + 256 * g + 65536 * b;
        char cell[7] = {char(r), char(g), char(b)};
        std::memcpy(cell + 3, &color, 4);
        // Counting back from the end, golden.size() - 7 x (6 - i) is the start of cell i + 1: i =
        // 0 lands on cell 1 and i = 5 on the last 7 bytes.
        golden.replace(golden.size() - 7 * (6 - i), 7, QByteArray(cell, 7));
    }
    // 48 fixed bytes (30 + 2 + 4 + 2 + 2 + 8), the 6 name bytes and 7 cells of 7 bytes.
    EXPECT_EQ(bytes.size(), 48 + 6 + 7 * 7);
    EXPECT_EQ(bytes, golden);
    // Reading the saved file and encoding it again gives the same bytes.
    EXPECT_EQ(TemplateFile::Encode(*TemplateFile::Read(Path(QStringLiteral("模板甲.zlp")))), bytes);

    // It became the only fill template, reversed into the strip.
    const TemplateSet& t = TemplateState();
    // The save replaces the template list with this one template and makes it the active one.
    EXPECT_EQ(t.TemplateList.UBound(), 1);
    EXPECT_TRUE(t.TemplateActive);
    EXPECT_EQ(t.ActiveTemplate.CellCount, 6);
    // The active cells run in the opposite order to the file's, so active cell 1 is the file's
    // cell 6, lamp 5 of frame 10.
    EXPECT_EQ(t.ActiveTemplate.Cells(1).R, L(1, 5, 10));

    // "mytemplate" gives mytemplate.zlp named "mytemplate"; a name that
    // already ends with the extension is kept.
    ASSERT_TRUE(doc.SaveTemplateAs(Path("mytemplate")));
    EXPECT_EQ(TemplateFile::Read(Path("mytemplate.zlp"))->Name, QByteArray("mytemplate"));
    // A name already ending in ".zlp" gets no second extension, and the stored name drops it.
    ASSERT_TRUE(doc.SaveTemplateAs(Path("ab.zlp")));
    EXPECT_EQ(TemplateFile::Read(Path("ab.zlp"))->Name, QByteArray("ab"));
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

TEST_F(ClipFilesTest, TemplateSavesThatWriteNothing)
{
    ASSERT_TRUE(OpenClip(1, 30, 50));
    Pattern();
    // With no selection made, the readiness check refuses with a message before any dialog or
    // save.
    EXPECT_FALSE(doc.TemplateSelectionReady());
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("请选择要保存为模板的图像")});

    // 25 x 40 cells are saved, 25 x 41 refused.
    Select(0, 0, 25, 40);
    EXPECT_TRUE(doc.SaveTemplateAs(Path("full")));
    Select(0, 0, 25, 41);
    prompts->calls.clear();
    EXPECT_FALSE(doc.SaveTemplateAs(Path("over")));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("模板宽度不能大于1000!")});
    EXPECT_FALSE(QFile::exists(Path("over.zlp")));
    // The refused save leaves the active template from the 1000-cell save in place.
    EXPECT_EQ(TemplateState().ActiveTemplate.CellCount, 1000);

    // A selection made before the clip became shorter reads only the clip.
    Select(0, 10, 2, 50);
    int32_t twenty = 20;
    ASSERT_TRUE(doc.SetUseZen(twenty));
    // The selection covers lamps 1..2 and frames 11..50. After the cut to 20 frames only frames
    // 11..20 remain, so 2 x 10 = 20 cells are written.
    ASSERT_TRUE(doc.SaveTemplateAs(Path("stale")));
    EXPECT_EQ(TemplateFile::Read(Path("stale.zlp"))->CellCount, 2 * 10);

    // A write that fails is reported and changes nothing.
    PutFile(Path("plain"), "x");
    prompts->calls.clear();
    EXPECT_FALSE(doc.SaveTemplateAs(Path("plain/inside")));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("保存文件失败!")});
    // The active template still holds the 20 cells of the last good save.
    EXPECT_EQ(TemplateState().ActiveTemplate.CellCount, 20);
    prompts->calls.clear();
    EXPECT_FALSE(doc.SaveClipAs(Path("plain/inside")));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("保存文件失败!")});

    // An empty name writes nothing and only resets the list flag and the phase.
    TemplateState().ListInUse = true;
    TemplateState().TemplatePhase = 7;
    // A path ending in a slash gives an empty base name. The save returns false, writes nothing
    // and clears ListInUse and TemplatePhase.
    EXPECT_FALSE(doc.SaveTemplateAs(dir.path() + QStringLiteral("/")));
    EXPECT_FALSE(TemplateState().ListInUse);
    EXPECT_EQ(TemplateState().TemplatePhase, 0.0f);
}

TEST_F(ClipFilesTest, TheSaveFoldersAreSubFoldersOfTheUsersLibraries)
{
    // Paths are compared after cleanPath, so doubled or trailing separators do not matter.
    EXPECT_EQ(QDir::cleanPath(ClipDocument::ClipSaveFolder()),
              QDir::cleanPath(ClipDocument::UserClipFolder() + QStringLiteral("/用户动画片断")));
    EXPECT_EQ(QDir::cleanPath(ClipDocument::TemplateSaveFolder()),
              QDir::cleanPath(ClipDocument::UserTemplateFolder() + QStringLiteral("/用户模板")));
    // The template save folder exists as a directory.
    EXPECT_TRUE(QDir(ClipDocument::TemplateSaveFolder()).exists());
}

TEST_F(ClipFilesTest, TheBrowserStrip)
{
    // cells builds a 1-based cell array, index 0 unused, with only R set; reds reads the R of each
    // strip cell back.
    const auto cells = [](std::initializer_list<int> reds) {
        DynArray<TemplateCell> a;
        a.ReDim(0, static_cast<int32_t>(reds.size()));
        int i = 0;
        for (int r : reds)
            a(++i).R = static_cast<uint8_t>(r);
        return a;
    };
    const auto reds = [](const std::vector<TemplateCell>& strip) {
        std::vector<int> v;
        for (const TemplateCell& c : strip)
            v.push_back(c.R);
        return v;
    };
    const DynArray<TemplateCell> a = cells({1, 2, 3}), b = cells({11, 12});
    // With 2 and 1, the cells of a and b are each reversed and laid one after the other, and that
    // run appears twice.
    EXPECT_EQ(reds(TemplateBrowserRules::BuildStrip({&a, &b}, 2, 1)),
              (std::vector<int>{3, 2, 1, 12, 11, 3, 2, 1, 12, 11}));
    const DynArray<TemplateCell> five = cells({1, 2, 3, 4, 5});
    // With 0 and 2, the five cells come out reversed with every second one kept.
    EXPECT_EQ(reds(TemplateBrowserRules::BuildStrip({&five}, 0, 2)), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(TemplateBrowserRules::RowsNeeded(500, 300), 10);
    EXPECT_EQ(TemplateBrowserRules::ScrollMax(10, 90), 5);
    // A small row count gives a scroll maximum of 0.
    EXPECT_EQ(TemplateBrowserRules::ScrollMax(2, 90), 0);
    bool held = false;
    // "900" with 200 frames is pulled back to 799 and held is set; 799 + 200 = 999.
    EXPECT_EQ(TemplateBrowserRules::InsertStartFor(QStringLiteral("900"), 200, &held), 799);
    EXPECT_TRUE(held);
    // A number with other characters after it is taken as it stands, and held is cleared.
    EXPECT_EQ(TemplateBrowserRules::InsertStartFor(QStringLiteral("12 帧"), 200, &held), 12);
    EXPECT_FALSE(held);
}

TEST_F(ClipFilesTest, TheShippedTemplatesAndClipsReadBack)
{
    // The source tree's data/, two folders above this file (whose name the
    // compiler may give relative to the build folder, two above the test).
    QString source = QStringLiteral(__FILE__);
    if (QFileInfo(source).isRelative())
        source = QCoreApplication::applicationDirPath() + QStringLiteral("/../../") + source;
    // The data folder lies two levels above tests/clipeditor.
    const QDir data(QFileInfo(source).absolutePath() + QStringLiteral("/../../data"));
    ASSERT_TRUE(data.exists(QStringLiteral("Template"))) << data.path().toStdString();
    int templates = 0, clips = 0;
    // Every .zlp in each subfolder of Template must read, carry a name that decodes to its file's
    // base name and hold at least one cell.
    for (const QString& folder : QDir(data.filePath(QStringLiteral("Template"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& f : QDir(data.filePath(QStringLiteral("Template/") + folder)).entryInfoList({"*.zlp"}, QDir::Files)) {
            const std::optional<TemplateRecord> t = TemplateFile::Read(f.filePath());
            ASSERT_TRUE(t) << f.filePath().toStdString();
            EXPECT_EQ(Cp936::Decode(t->Name), f.completeBaseName());
            EXPECT_GT(t->CellCount, 0);
            ++templates;
        }
    // Every .zlc in each subfolder of Custom must read.
    for (const QString& folder : QDir(data.filePath(QStringLiteral("Custom"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& f : QDir(data.filePath(QStringLiteral("Custom/") + folder)).entryInfoList({"*.zlc"}, QDir::Files)) {
            ASSERT_TRUE(ClipFile::Read(f.filePath())) << f.filePath().toStdString();
            ++clips;
        }
    // The lower bounds keep an empty scan from passing.
    EXPECT_GE(templates, 4);
    EXPECT_GE(clips, 3);
}

// A selection that a shorter clip has left without a cell is no block: it is
// refused before the file dialog and by the save itself, nothing is written
// and the fill template stays.
TEST_F(ClipFilesTest, ASelectionLeftWithoutCellsIsRefused)
{
    const QString refused = QStringLiteral("请选择要保存为模板的图像");
    ASSERT_TRUE(OpenClip(1, 30, 50));
    Pattern();
    // A good 6-cell save first (lamps 1..2, frames 1..3) gives an active template for the refusal
    // to keep.
    Select(0, 0, 2, 3);
    ASSERT_TRUE(doc.SaveTemplateAs(Path("six")));
    // Lamps 1..2 of frames 31..40, then the clip cut to 20 frames.
    Select(0, 30, 2, 40);
    int32_t twenty = 20;
    ASSERT_TRUE(doc.SetUseZen(twenty));
    prompts->calls.clear();
    EXPECT_FALSE(doc.TemplateSelectionReady());
    EXPECT_FALSE(doc.SaveTemplateAs(Path("none")));
    // The same refusal appears twice, once from the readiness check and once from the save.
    EXPECT_EQ(prompts->Messages(), (QStringList{refused, refused}));
    EXPECT_FALSE(QFile::exists(Path("none.zlp")));
    // The active template keeps the earlier 6 cells.
    EXPECT_EQ(TemplateState().ActiveTemplate.CellCount, 6);
}

// The browser's reload passes over a chosen file it cannot lay (no cells,
// damaged, gone) without a word and lays the others in the order chosen.
TEST_F(ClipFilesTest, TheBrowserReloadPassesOverFilesItCannotRead)
{
    // put writes a template whose cells have only R set and returns the browser's key for that
    // path.
    const auto put = [this](const char* name, std::initializer_list<int> reds) {
        TemplateRecord t;
        t.Name = name;
        t.CellCount = static_cast<int32_t>(reds.size());
        t.Cells.ReDim(0, t.CellCount);
        int i = 0;
        for (int r : reds)
            t.Cells(++i).R = static_cast<uint8_t>(r);
        const QString path = Path(QString::fromLatin1(name) + QStringLiteral(".zlp"));
        EXPECT_TRUE(TemplateFile::Write(path, t));
        return TemplateBrowser::KeyOf(path);
    };
    const QString a = put("A", {1, 2, 3});
    const QString empty = put("empty", {});
    // A template with no cells is still a readable 60-byte file: 48 fixed bytes, 5 name bytes and
    // the lone index-0 cell.
    ASSERT_EQ(QFileInfo(Path("empty.zlp")).size(), 60);
    PutFile(Path("damaged.zlp"), "not a template");
    const QString b = put("B", {11, 12});
    TemplateBrowser browser;
    // Five keys in the chosen order: two readable files, one with no cells, one damaged and one
    // never written.
    browser.State.ChosenTemplates = {a, empty, TemplateBrowser::KeyOf(Path("damaged.zlp")),
                                     TemplateBrowser::KeyOf(Path("gone.zlp")), b};
    // Reload returns false for this list yet still builds the strip.
    EXPECT_FALSE(browser.Reload());
    const TemplateBrowserState& s = browser.State;
    std::vector<int> strip;
    for (int32_t i = 1; i <= s.StripCount; ++i)
        strip.push_back(s.StripCells(i).R);
    // Only A and B are laid, each reversed, in the order chosen.
    EXPECT_EQ(strip, (std::vector<int>{3, 2, 1, 12, 11}));
    EXPECT_TRUE(s.StripReady);
    // The entries that could not be laid stay in the chosen list.
    EXPECT_EQ(s.ChosenTemplates.size(), 5);
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

}  // namespace
