/*
 * Tests that zlFilesClass saves and opens project files, with the canvas and the three owners of
 * change flags replaced by hooks that SetUp installs and TearDown clears. FakeCanvas holds the
 * document as bytes, refuses to save while canSave is false and loads only bytes that start with
 * "DOC"; flags stands for the grouping, animation-design and drawing flags. Each test starts from
 * the sample project as MainData and checks the file layout, round trips, the tag decision,
 * damaged input, the change flag and failed saves. ImmutableGuard and CanCreateFileIn let the
 * failed-save cases run even for a user who can write past permissions.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "ProjectFixture.h"
#include "core/ProjectFile.h"
#include "foundation/ScriptedPrompts.h"
#include "core/zlFilesClass.h"

namespace {

// A main canvas whose document is a byte string; it reads only documents
// that start with "DOC".
struct FakeCanvas {
    // Thirteen bytes that start with "DOC", so the fake load accepts them.
    QByteArray document = "DOC:a drawing";
    bool canSave = true;
    // Counts DeleteAllShapesHook calls, so a test can check that a failed open clears the canvas
    // exactly once.
    int deleteAllCalls = 0;
};

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A save hook that returns nullopt makes the save fail. The failed-save test uses this by
        // clearing canSave.
        zlFilesClass::SaveDocumentHook.Set([this]() -> std::optional<QByteArray> {
            if (!canvas.canSave)
                return std::nullopt;
            return canvas.document;
        });
        // Bytes that do not start with "DOC" are refused and leave the document unchanged, which
        // gives a damaged-file case a document the canvas cannot read.
        zlFilesClass::LoadDocumentHook.Set([this](const QByteArray& doc) {
            if (!doc.startsWith("DOC"))
                return false;
            canvas.document = doc;
            return true;
        });
        // Clearing the canvas leaves "DOC:", so a test can tell a cleared canvas from a loaded
        // one.
        zlFilesClass::DeleteAllShapesHook.Set([this] {
            canvas.document = "DOC:";
            ++canvas.deleteAllCalls;
        });
        // Each owner hook hands out a pointer into flags, so isChange and InitChange read and
        // write these three bools directly.
        zlFilesClass::GroupingChangeFlag.Set([this] { return &flags[0]; });
        zlFilesClass::AniDesignChangeFlag.Set([this] { return &flags[1]; });
        zlFilesClass::DrawChangeFlag.Set([this] { return &flags[2]; });
        MainData() = SampleProject();
    }
    void TearDown() override
    {
        zlFilesClass::SaveDocumentHook.Clear();
        zlFilesClass::LoadDocumentHook.Clear();
        zlFilesClass::DeleteAllShapesHook.Clear();
        zlFilesClass::GroupingChangeFlag.Clear();
        zlFilesClass::AniDesignChangeFlag.Clear();
        zlFilesClass::DrawChangeFlag.Clear();
        // The upgrade and table hooks are set by only one test, but they are cleared here for
        // every test, so a failed assertion cannot leave them set.
        zlFilesClass::UpgradeOldProjectHook.Clear();
        zlFilesClass::MakeTableHook.Clear();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    // A saved project file with the sample project.
    QByteArray SampleFile()
    {
        // Encodes straight through ProjectFile::Encode and not through SaveMainFiles, so a test
        // can patch the bytes and then open them.
        RecordWriter w;
        ProjectFile::Encode(w, canvas.document, SampleProject());
        return w.ToByteArray();
    }

    QTemporaryDir dir;
    FakeCanvas canvas;
    bool flags[3] = {false, false, false};
};

// Sets the immutable attribute of a file or folder and clears it again when
// it goes, so that not even the superuser can replace the file or create
// files in the folder meanwhile.
class ImmutableGuard {
public:
    explicit ImmutableGuard(const QString& path)
    {
        // O_RDONLY opens a folder as well as a file, which the read-only-folder case needs.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        int attr = 0;
        // The flag is set only if the current flags could be read. set_ records whether setting
        // worked, because a user without the capability to set the immutable bit gets an error
        // here.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &attr) == 0) {
            attr |= FS_IMMUTABLE_FL;
            set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &attr) == 0;
        }
    }
    ~ImmutableGuard()
    {
        int attr = 0;
        // The attribute is cleared only if this guard set it.
        if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &attr) == 0) {
            attr &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &attr);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool IsSet() const { return set_; }

private:
    int fd_ = -1;
    bool set_ = false;
};

// Tries to create a file called "probe" in the folder and removes it again at once. This tests the
// permission by its effect, which holds for the superuser too.
bool CanCreateFileIn(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

} // namespace

TEST_F(ProjectFileTest, SaveAndOpenGiveBackDocumentAndRecord)
{
    ScriptedPromptsGuard prompts;
    const MainDataRecord& sample = SampleProject();
    const QString path = Path(QStringLiteral("工程.zlq"));
    ASSERT_TRUE(Files().SaveMainFiles(path));

    const QByteArray file = ReadAll(path);
    const int32_t n = canvas.document.size();
    // The file is the first 4 bytes, the 30-byte tag, the n document bytes and then the record.
    // With the 13-byte fake document that makes 47 bytes plus EncodedSize(sample).
    EXPECT_EQ(static_cast<size_t>(file.size()), 34 + n + EncodedSize(sample));
    EXPECT_EQ(file.left(4), QByteArray::fromHex("0d000000"));
    EXPECT_EQ(file.mid(4, 30), QByteArray("ZorlantlumVer3.00             "));
    EXPECT_EQ(file.mid(34, n), canvas.document);
    // The save writes no work file beside the project.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("工程.zlq")});

    MakeFreshProject();
    // The document is reset so that a match after opening proves it was loaded from the file.
    canvas.document = "DOC:";
    ASSERT_TRUE(Files().OpenMainFiles(path));
    EXPECT_EQ(MainData(), sample);
    EXPECT_EQ(canvas.document, QByteArray("DOC:a drawing"));
    EXPECT_TRUE(prompts->calls.empty());
    // Opening leaves no work file behind either: the folder still holds only the project.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ProjectFileTest, FreshProjectRoundTripsThroughTheFile)
{
    ScriptedPromptsGuard prompts;
    MakeFreshProject();
    const MainDataRecord fresh = MainData();
    // "DOC" is the shortest document the fake load accepts, which is why the expected size below
    // is 34 + 3.
    canvas.document = "DOC";
    const QString path = Path(QStringLiteral("fresh.zlq"));
    ASSERT_TRUE(Files().SaveMainFiles(path));
    EXPECT_EQ(static_cast<size_t>(ReadAll(path).size()), 34 + 3 + EncodedSize(fresh));
    MainData() = SampleProject();
    ASSERT_TRUE(Files().OpenMainFiles(path));
    EXPECT_EQ(MainData(), fresh);
    // A list that was never dimensioned stays that way through the file, instead of coming back as
    // an empty dimensioned one.
    EXPECT_FALSE(MainData().Groups(1).PlayOrder.IsDimensioned());
}

// Older writers may pad the file: bytes after the record open as the project
// and are gone from the next save.
TEST_F(ProjectFileTest, TrailingBytesOpenAndAreNotSavedAgain)
{
    ScriptedPromptsGuard prompts;
    const MainDataRecord& sample = SampleProject();
    const QString path = Path(QStringLiteral("padded.zlq"));
    ASSERT_TRUE(Files().SaveMainFiles(path));
    const QByteArray whole = ReadAll(path);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // The 517 bytes stand for padding of any length after the record.
        f.write(QByteArray(517, '\x5A'));
    }
    MakeFreshProject();
    ASSERT_TRUE(Files().OpenMainFiles(path));
    EXPECT_EQ(MainData(), sample);
    EXPECT_TRUE(prompts->calls.empty());
    const QString again = Path(QStringLiteral("again.zlq"));
    ASSERT_TRUE(Files().SaveMainFiles(again));
    // The second save writes only the file as it was before padding, byte for byte.
    EXPECT_EQ(ReadAll(again), whole);
}

TEST_F(ProjectFileTest, TagDecidesBetweenCurrentProjectAndUpgrade)
{
    struct Case {
        const char* tag;
        bool current;
    };
    const Case cases[] = {
        {"ZorlantlumVer3.00             ", true},
        {"ZorlantlumVer3-something else ", true},
        {"ZorlantlumVer3", true},
        {"ZorlantlumVer2.00             ", false},
        {"zorlantlumVer3.00             ", false},
        {"                              ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScriptedPromptsGuard prompts;
        QByteArray file = SampleFile();
        // The cases expect a tag to count as current when it starts with "ZorlantlumVer3", with
        // case mattering. The rest of the 30 bytes is not compared.
        const QByteArray tag = QByteArray(c.tag).leftJustified(30, ' ');
        file.replace(4, 30, tag);
        const QString path = Path(QStringLiteral("tag.zlq"));
        Put(path, file);
        // No upgrade hook is set in this loop, so files with other tags are expected to fail with
        // the open-failure prompt and leave MainData unlike the sample.
        MainData() = MainDataRecord{};
        EXPECT_EQ(Files().OpenMainFiles(path), c.current);
        EXPECT_EQ(MainData() == SampleProject(), c.current);
        EXPECT_EQ(prompts->Messages(), c.current ? QStringList{} : QStringList{QStringLiteral("打开文件失败!")});
    }

    // A file of the previous version goes to the upgrade, then the play
    // order is rebuilt.
    ScriptedPromptsGuard prompts;
    QString upgraded;
    int tables = 0;
    zlFilesClass::UpgradeOldProjectHook.Set([&](const QString& p) {
        upgraded = p;
        // The hook leaves Groups at 0..120. The open is expected to end with bounds 1..120, keep
        // group 1's name, and rebuild the table once through MakeTableHook.
        MainData().Groups.ReDimPreserve(0, 120);
        MainData().Groups(0).Name = "zero";
        MainData().Groups(1).Name = "one";
        return 1;
    });
    zlFilesClass::MakeTableHook.Set([&] { ++tables; });
    const QString old = Path(QStringLiteral("old.zlq"));
    // These bytes carry no valid tag, so the open goes to the upgrade hook.
    Put(old, QByteArray("old project"));
    EXPECT_TRUE(Files().OpenMainFiles(old));
    EXPECT_EQ(upgraded, old);
    EXPECT_EQ(tables, 1);
    ASSERT_EQ(MainData().Groups.LBound(), 1);
    ASSERT_EQ(MainData().Groups.UBound(), 120);
    EXPECT_EQ(MainData().Groups(1).Name, QByteArray("one"));
    EXPECT_TRUE(prompts->calls.empty());
}

TEST_F(ProjectFileTest, DamagedFilesFailCleanly)
{
    const QByteArray good = SampleFile();
    const int n = canvas.document.size();
    // The record begins after the first 4 bytes, the 30-byte tag and the n document bytes: for the
    // 13-byte fake document that is byte 47.
    const int record = 34 + n;
    // Overwrites bytes.size() bytes in place starting at offset at, so the file keeps its length.
    auto patched = [&](int at, const QByteArray& bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // Copies the four bytes of v in host byte order, for patching counts into the file.
    auto le32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // The Groups descriptor follows the tag and seven values of the record.
    const int groups = record + 30 + 28;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The truncations cover every part of the file, from the head through to the last byte. The
    // patches give impossible counts or dimension counts inside the Groups descriptor.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"3 bytes", good.left(3)},
        {"inside the tag", good.left(20)},
        {"header only", good.left(34)},
        {"inside the document", good.left(34 + n / 2)},
        {"inside the record's values", good.left(record + 40)},
        {"inside the groups", good.left(record + 2000)},
        {"inside the lists", good.left(good.size() - 5000)},
        {"last byte missing", good.left(good.size() - 1)},
        {"N beyond the end", patched(0, le32(good.size()))},
        {"N negative", patched(0, le32(-1))},
        {"huge group count", patched(groups + 2, le32(0x7FFFFFFF))},
        {"huge segment count", patched(groups + 10 + 2 + 2, le32(0x7FFFFFFF))},
        {"three dimensions", patched(groups, QByteArray::fromHex("0300"))},
        {"two-index groups", patched(groups, QByteArray::fromHex("0200"))},
        {"document the canvas cannot read", patched(34, QByteArray("XOC"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPromptsGuard prompts;
        const QString path = Path(QStringLiteral("damaged.zlq"));
        Put(path, c.bytes);
        // A small project stands for the one open before.
        MainData() = MainDataRecord{};
        MainData().Groups.ReDim(1, 9);
        MainData().Groups(9).Name = "before";
        MainData().TotalZhen = 5;
        const MainDataRecord before = MainData();
        // The file name and the set flags show that a failed open still clears the name and the
        // change state.
        Files().strFileName = path;
        Files().filename = QStringLiteral("damaged.zlq");
        flags[0] = flags[1] = flags[2] = true;
        const int deletes = canvas.deleteAllCalls;

        // Every case must fail with a single OK prompt, keep the record as before, clear the names
        // and flags, and delete the canvas shapes exactly once.
        EXPECT_FALSE(Files().OpenMainFiles(path));
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("打开文件失败!"));
        EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2003"));
        EXPECT_EQ(prompts->calls[0].buttons, Prompts::Ok);
        EXPECT_EQ(MainData(), before);
        EXPECT_TRUE(Files().strFileName.isEmpty());
        EXPECT_TRUE(Files().filename.isEmpty());
        EXPECT_FALSE(Files().isChange());
        EXPECT_EQ(canvas.deleteAllCalls, deletes + 1);
        EXPECT_EQ(canvas.document, QByteArray("DOC:"));
    }
}

TEST_F(ProjectFileTest, ChangeFlagIsTheOrOfTheThreeOwners)
{
    EXPECT_FALSE(Files().isChange());
    for (int i = 0; i < 3; ++i) {
        flags[0] = flags[1] = flags[2] = false;
        flags[i] = true;
        EXPECT_TRUE(Files().isChange()) << i;
    }
    flags[0] = flags[1] = flags[2] = true;
    // InitChange resets all three owners' flags through the pointers the hooks return.
    Files().InitChange();
    EXPECT_FALSE(flags[0] || flags[1] || flags[2]);
    // Owners that are not there count as unchanged.
    zlFilesClass::GroupingChangeFlag.Clear();
    zlFilesClass::AniDesignChangeFlag.Clear();
    zlFilesClass::DrawChangeFlag.Clear();
    EXPECT_FALSE(Files().isChange());
    // With no owners, InitChange must still run without touching anything.
    Files().InitChange();
}

TEST_F(ProjectFileTest, FailedSavesLeaveThePreviousFileWhole)
{
    const QString sub = Path(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/p.zlq");
    {
        ScriptedPromptsGuard prompts;
        ASSERT_TRUE(Files().SaveMainFiles(path));
    }
    const QByteArray previous = ReadAll(path);
    ASSERT_FALSE(previous.isEmpty());
    // Something changed since.
    MainData().Groups(1).Name = "changed";
    canvas.document = "DOC:changed";

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> restore;
        QString readOnly;  // what the case makes read-only (the superuser may write anyway)
    };
    const Case cases[] = {
        {"no document from the canvas", [&] { canvas.canSave = false; }, [&] { canvas.canSave = true; }, {}},
        {"text too long for the file",
         [&] { MainData().Groups(7).AniRecords(0).Name = QByteArray(65536, 'x'); },
         [&] { MainData().Groups(7).AniRecords(0).Name.clear(); }, {}},
        {"read-only file", [&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser); },
         [&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); }, path},
        {"read-only folder", [&] { QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner); },
         [&] { QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }, sub},
    };
    QStringList notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPromptsGuard prompts;
        // The animation-design flag is set before every case, so after the failed save isChange
        // must still report the unsaved change.
        flags[1] = true;
        c.arrange();
        // The superuser ignores permissions: what the case makes read-only
        // is made immutable too, and the guard clears that again however
        // the case ends.
        const auto writable = [&] { return c.readOnly == sub ? CanCreateFileIn(sub) : QFileInfo(path).isWritable(); };
        std::optional<ImmutableGuard> immutable;
        // The immutable attribute is tried only when the permission change did not take, as for
        // the superuser.
        if (!c.readOnly.isEmpty() && writable())
            immutable.emplace(c.readOnly);
        // A case is skipped only if its target stays writable after both attempts. It is restored
        // first so that later cases start clean.
        if (!c.readOnly.isEmpty() && (immutable ? !immutable->IsSet() : writable())) {
            immutable.reset();
            c.restore();
            notRun << QString::fromLatin1(c.name);
            continue;
        }
        const bool saved = Files().SaveMainFiles(path);
        // The guard is dropped before restore, because the permissions of an immutable file or
        // folder cannot be changed.
        immutable.reset();
        c.restore();
        EXPECT_FALSE(saved);
        EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("保存文件失败!")});
        // A failed save must leave the previous file untouched, and must leave no temporary file
        // in the folder.
        EXPECT_EQ(ReadAll(path), previous);
        EXPECT_TRUE(Files().isChange());
        EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.zlq")});
    }
    {
        SCOPED_TRACE("missing folder");
        ScriptedPromptsGuard prompts;
        // A path into a folder that does not exist must fail with the same prompt.
        EXPECT_FALSE(Files().SaveMainFiles(Path(QStringLiteral("none/p.zlq"))));
        EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("保存文件失败!")});
    }
    // Cases that could not run are reported as a skip after every other case has been checked, so
    // the test does not pass silently.
    if (!notRun.isEmpty())
        GTEST_SKIP() << "every other case ran; not run, as this user may write there anyway: "
                     << notRun.join(QStringLiteral(", ")).toStdString();
}
