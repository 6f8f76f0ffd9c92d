/*
 * Tests zlFileDlg, which turns bar- or colon-separated filter text into dialog filter strings,
 * derives dialog flags from its boolean settings and sends one FileRequest per DlgGetOpenFileName
 * or DlgGetSaveFileName call to the prompts. A ScriptedPromptsGuard records each request in calls
 * and hands out the answers queued in fileAnswers in order. In these tests a call with no queued
 * answer returns false, as a cancel does. Several checks depend on state one dialog leaves for the
 * next: the filter narrows to the chosen pair, and the index and InitDirectory follow the answer
 * or the cancel.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/Folders.h"
#include "foundation/ScriptedPrompts.h"
#include "core/zlFileDlg.h"

namespace {

// Builds and checks the joined form a dialog leaves in Filter: description, NUL, pattern.
const QChar NUL(0);

// An accepted answer as the scripted prompts return it. filterIndex counts from zero, as in
// FileRequest, while zlFileDlg's own FilterIndex counts from one.
Prompts::FileAnswer chose(const QStringList& files, int filterIndex, bool readOnly = false)
{
    Prompts::FileAnswer a;
    a.accepted = true;
    a.files = files;
    a.filterIndex = filterIndex;
    a.readOnly = readOnly;
    return a;
}

} // namespace

// Each case pairs raw filter text with the pairs FilterPairs should return. A description with no
// pattern after it pairs with an empty string, as "Lone" and the trailing "*.avi" show.
TEST(zlFileDlg, FilterPairsSplitAtBarColonAndNul)
{
    using P = zlFileDlg::FilterPair;
    struct Case {
        QString filter;
        QList<P> pairs;
    } cases[] = {
        {QStringLiteral("Lumiquad预设样式 (*.zsl)|*.zsl"), {{QStringLiteral("Lumiquad预设样式 (*.zsl)"), QStringLiteral("*.zsl")}}},
        {QStringLiteral("A|*.a;*.aa|B|*.b"), {{"A", "*.a;*.aa"}, {"B", "*.b"}}},
        // A colon separates like a bar, in a description as anywhere.
        {QStringLiteral("Video: AVI|*.avi"), {{"Video", " AVI"}, {"*.avi", ""}}},
        {QStringLiteral("A:*.a|B:*.b"), {{"A", "*.a"}, {"B", "*.b"}}},
        // What a dialog leaves behind: one pair joined by a NUL, or one NUL.
        {QStringLiteral("B") + NUL + QStringLiteral("*.b"), {{"B", "*.b"}}},
        {QString(NUL), {}},
        {QString(), {}},
        // The list ends at the first empty description.
        {QStringLiteral("A|*.a|"), {{"A", "*.a"}}},
        {QStringLiteral("A|*.a||B|*.b"), {{"A", "*.a"}}},
        {QStringLiteral("|*.a"), {}},
        {QStringLiteral("Lone"), {{"Lone", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zlFileDlg::FilterPairs(c.filter), c.pairs) << c.filter.toStdString();

    // DialogFilterText appends the patterns in parentheses with each "; " or ";" turned into one
    // space, even when the description already lists them.
    EXPECT_EQ(zlFileDlg::DialogFilterText({QStringLiteral("音频文件(*.mid;*.mp3)"), QStringLiteral("*.mid; *.mp3")}),
              QStringLiteral("音频文件(*.mid;*.mp3) (*.mid *.mp3)"));
    // The all-files pattern *.* is written as a lone *.
    EXPECT_EQ(zlFileDlg::DialogFilterText({QStringLiteral("所有文件"), QStringLiteral("*.*")}),
              QStringLiteral("所有文件 (*)"));
}

TEST(zlFileDlg, NewInstanceDefaults)
{
    zlFileDlg dlg;
    EXPECT_EQ(dlg.InitDirectory(), Folders::DocumentsDir());
    EXPECT_EQ(dlg.DlgTitle(), QStringLiteral("LumiquadCAD 2003"));
    EXPECT_TRUE(dlg.FileMustExist());
    EXPECT_TRUE(dlg.HideReadOnly());
    EXPECT_TRUE(dlg.OverwritePrompt());
    EXPECT_FALSE(dlg.MultiSelect());
    EXPECT_FALSE(dlg.ReadOnly());
    EXPECT_EQ(dlg.OwnerHwnd(), nullptr);
    EXPECT_EQ(dlg.FilterIndex(), 0);
    // Flags stays 0 until a dialog returns, although the booleans above already yield bits through
    // DialogFlags.
    EXPECT_EQ(dlg.Flags(), 0);
    EXPECT_TRUE(dlg.Filter().isEmpty());
    EXPECT_TRUE(dlg.DefaultExt().isEmpty());
}

// Filter, FilterIndex and InitDirectory after an Open that succeeds, then an
// Open and a Save that are cancelled.
TEST(zlFileDlg, CarryOverAcrossSuccessAndCancel)
{
    // Installs the scripted prompts for this test; requests are read from prompts->calls and
    // answers queued in prompts->fileAnswers.
    ScriptedPromptsGuard prompts;
    QObject owner;
    zlFileDlg dlg;
    dlg.SetFilter(QStringLiteral("文本 (*.txt)|*.txt|Lumiquad预设样式 (*.zsl)|*.zsl"));
    dlg.SetFilterIndex(2);
    dlg.SetInitDirectory(QStringLiteral("/data/styles"));
    dlg.SetDlgTitle(QStringLiteral("打开预设样式"));
    dlg.SetOwnerHwnd(&owner);
    // Answer index 1 is the second pair, so FilterIndex becomes 2 after the call.
    prompts->fileAnswers.push_back(chose({QStringLiteral("/data/styles/红.ZSL")}, 1));

    QString filename = QStringLiteral("红");
    QString title;
    ASSERT_TRUE(dlg.DlgGetOpenFileName(filename, title));
    ASSERT_EQ(prompts->calls.size(), 1u);
    {
        const Prompts::FileRequest& r = prompts->calls[0].file;
        EXPECT_EQ(r.mode, Prompts::FileRequest::Mode::Open);
        EXPECT_EQ(r.title, QStringLiteral("打开预设样式"));
        // Each pair is sent as description plus its patterns in parentheses, so a description that
        // already ends in "(*.zsl)" shows it twice.
        EXPECT_EQ(r.filters, (QStringList{QStringLiteral("文本 (*.txt) (*.txt)"),
                                          QStringLiteral("Lumiquad预设样式 (*.zsl) (*.zsl)")}));
        EXPECT_TRUE(r.hideFilterDetails);
        // SetFilterIndex(2) reaches the request as 1, because the request counts from zero.
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.directory, QStringLiteral("/data/styles"));
        EXPECT_EQ(r.fileName, QStringLiteral("红"));
        EXPECT_TRUE(r.fileMustExist);
        EXPECT_FALSE(r.multiSelect);
        EXPECT_FALSE(r.readOnlyBox);
        EXPECT_EQ(r.owner, &owner);
    }
    EXPECT_EQ(filename, QStringLiteral("/data/styles/红.ZSL"));
    EXPECT_EQ(title, QStringLiteral("红.ZSL"));
    // On success Filter keeps only the chosen pair, joined by a NUL, and InitDirectory becomes the
    // chosen path itself.
    EXPECT_EQ(dlg.Filter(), QStringLiteral("Lumiquad预设样式 (*.zsl)") + NUL + QStringLiteral("*.zsl"));
    EXPECT_EQ(dlg.FilterIndex(), 2);
    EXPECT_EQ(dlg.InitDirectory(), QStringLiteral("/data/styles/红.ZSL"));  // the file, not its folder
    // Flags records what the dialog was shown with. The read-only bit is absent because the answer
    // left the box unchecked.
    EXPECT_EQ(dlg.Flags(), zlFileDlg::OFN_FILEMUSTEXIST | zlFileDlg::OFN_HIDEREADONLY);

    // The next dialog offers only the chosen filter and opens at the path
    // chosen; cancelling it empties the names and the filter list.
    ASSERT_FALSE(dlg.DlgGetOpenFileName(filename, title));
    // No answer is queued, so this Open is cancelled.
    ASSERT_EQ(prompts->calls.size(), 2u);
    {
        const Prompts::FileRequest& r = prompts->calls[1].file;
        EXPECT_EQ(r.filters, QStringList{QStringLiteral("Lumiquad预设样式 (*.zsl) (*.zsl)")});
        // FilterIndex is still 2 but only one pair is left, so the request falls back to the first
        // entry.
        EXPECT_EQ(r.filterIndex, 0);
        EXPECT_EQ(r.directory, QStringLiteral("/data/styles/红.ZSL"));
        // The previous result is both the starting directory and the pre-filled name.
        EXPECT_EQ(r.fileName, QStringLiteral("/data/styles/红.ZSL"));
    }
    EXPECT_TRUE(filename.isEmpty());
    EXPECT_TRUE(title.isEmpty());
    // A cancel leaves Filter as one NUL, which FilterPairs splits into no pairs, so the next
    // dialog gets an empty filter list.
    EXPECT_EQ(dlg.Filter(), QString(NUL));
    EXPECT_EQ(dlg.FilterIndex(), -1);
    EXPECT_EQ(dlg.Flags(), 0);
    EXPECT_EQ(dlg.InitDirectory(), QStringLiteral("/data/styles/红.ZSL"));

    // After the cancel no filter is offered; a cancelled Save leaves index 0.
    ASSERT_FALSE(dlg.DlgGetSaveFileName(filename));
    EXPECT_TRUE(prompts->calls[2].file.filters.isEmpty());
    EXPECT_EQ(prompts->calls[2].file.mode, Prompts::FileRequest::Mode::Save);
    // A cancelled Save sets FilterIndex to 0, where the cancelled Open set -1.
    EXPECT_EQ(dlg.FilterIndex(), 0);
    EXPECT_EQ(dlg.Filter(), QString(NUL));
    EXPECT_EQ(dlg.InitDirectory(), QStringLiteral("/data/styles/红.ZSL"));

    // Set again, the filter is offered whole; an index beyond the list
    // shows the first filter.
    dlg.SetFilter(QStringLiteral("Zorlant自播放动画文件(EXE)|*.EXE|A|*.a"));
    // Index 5 is past both pairs, so the request gets 0.
    dlg.SetFilterIndex(5);
    dlg.SetDefaultExt(QStringLiteral("EXE"));
    prompts->fileAnswers.push_back(chose({QStringLiteral("/out/Zorlant自播放动画文件.EXE")}, 0));
    filename = QStringLiteral("Zorlant自播放动画文件");
    ASSERT_TRUE(dlg.DlgGetSaveFileName(filename, title));
    EXPECT_EQ(prompts->calls[3].file.filters.size(), 2);
    EXPECT_EQ(prompts->calls[3].file.filterIndex, 0);
    // DefaultExt travels as defaultSuffix, and the default OverwritePrompt stays on for Save.
    EXPECT_EQ(prompts->calls[3].file.defaultSuffix, QStringLiteral("EXE"));
    EXPECT_TRUE(prompts->calls[3].file.overwritePrompt);
    // Answer index 0 comes back as FilterIndex 1, and Filter narrows to that pair.
    EXPECT_EQ(dlg.FilterIndex(), 1);
    EXPECT_EQ(dlg.Filter(), QStringLiteral("Zorlant自播放动画文件(EXE)") + NUL + QStringLiteral("*.EXE"));
    EXPECT_EQ(filename, QStringLiteral("/out/Zorlant自播放动画文件.EXE"));
    EXPECT_EQ(title, QStringLiteral("Zorlant自播放动画文件.EXE"));
}

TEST(zlFileDlg, DialogFlags)
{
    zlFileDlg dlg;
    // The caller's hook and template bits are dropped, the others pass.
    dlg.SetFlags(zlFileDlg::OFN_ENABLEHOOK | zlFileDlg::OFN_ENABLETEMPLATE | 0x8);
    // Open adds file-must-exist and hide-read-only from the defaults; Save uses overwrite-prompt
    // in place of file-must-exist. The extra 0x8 bit passes through both.
    EXPECT_EQ(dlg.DialogFlags(false), zlFileDlg::OFN_FILEMUSTEXIST | zlFileDlg::OFN_HIDEREADONLY | 0x8);
    EXPECT_EQ(dlg.DialogFlags(true), zlFileDlg::OFN_OVERWRITEPROMPT | zlFileDlg::OFN_HIDEREADONLY | 0x8);

    // Save hides the read-only box whatever the Open settings.
    dlg.SetFlags(0);
    dlg.SetOverwritePrompt(false);
    dlg.SetHideReadOnly(false);
    dlg.SetFileMustExist(false);
    dlg.SetMultiSelect(true);
    // With every boolean off, Save still sets hide-read-only and Open sets only multi-select.
    EXPECT_EQ(dlg.DialogFlags(true), zlFileDlg::OFN_HIDEREADONLY);
    EXPECT_EQ(dlg.DialogFlags(false), zlFileDlg::OFN_ALLOWMULTISELECT);

    // Nothing is queued, so both dialogs cancel; only the requests they sent are checked.
    ScriptedPromptsGuard prompts;
    QString fn;
    dlg.DlgGetSaveFileName(fn);
    EXPECT_FALSE(prompts->calls.back().file.overwritePrompt);
    EXPECT_FALSE(prompts->calls.back().file.readOnlyBox);
    dlg.DlgGetOpenFileName(fn);
    EXPECT_TRUE(prompts->calls.back().file.multiSelect);
    EXPECT_FALSE(prompts->calls.back().file.fileMustExist);
    EXPECT_TRUE(prompts->calls.back().file.readOnlyBox);
}

// ReadOnly is taken from the first answer that checks the box and is not cleared by later answers,
// while Flags follows each answer.
TEST(zlFileDlg, ReadOnlyBoxIsRememberedOnce)
{
    ScriptedPromptsGuard prompts;
    zlFileDlg dlg;
    dlg.SetHideReadOnly(false);
    prompts->fileAnswers.push_back(chose({QStringLiteral("/a/x.zsl")}, 0, true));
    QString fn;
    ASSERT_TRUE(dlg.DlgGetOpenFileName(fn));
    EXPECT_TRUE(dlg.ReadOnly());
    EXPECT_TRUE(dlg.Flags() & zlFileDlg::OFN_READONLY);

    // The box opens checked; unchecked on return, the flags say so but
    // ReadOnly stays True.
    prompts->fileAnswers.push_back(chose({QStringLiteral("/a/x.zsl")}, 0, false));
    ASSERT_TRUE(dlg.DlgGetOpenFileName(fn));
    // The request's readOnly comes from ReadOnly, so the box opens checked.
    EXPECT_TRUE(prompts->calls.back().file.readOnly);
    EXPECT_FALSE(dlg.Flags() & zlFileDlg::OFN_READONLY);
    EXPECT_TRUE(dlg.ReadOnly());
}

// With several files, the name becomes the folder they are in, the title is emptied and
// InitDirectory takes that folder.
TEST(zlFileDlg, SeveralFilesGiveTheirFolder)
{
    ScriptedPromptsGuard prompts;
    zlFileDlg dlg;
    dlg.SetMultiSelect(true);
    prompts->fileAnswers.push_back(chose({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")}, 0));
    // The title is pre-filled so the test can see that it is cleared.
    QString fn, title = QStringLiteral("x");
    ASSERT_TRUE(dlg.DlgGetOpenFileName(fn, title));
    EXPECT_EQ(fn, QStringLiteral("/m"));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(dlg.InitDirectory(), QStringLiteral("/m"));
}

// A pre-filled name or title longer than the dialog takes: False, no dialog,
// nothing of the instance changed.
TEST(zlFileDlg, OverlongPrefillFailsWithoutDialog)
{
    ScriptedPromptsGuard prompts;
    zlFileDlg dlg;
    dlg.SetFilter(QStringLiteral("A|*.a"));
    dlg.SetFilterIndex(1);

    // One character past kPathChars.
    QString fn(zlFileDlg::kPathChars + 1, QLatin1Char('n'));
    QString title;
    EXPECT_FALSE(dlg.DlgGetOpenFileName(fn, title));
    // The failing call empties the name it was given.
    EXPECT_TRUE(fn.isEmpty());
    fn.clear();
    title = QString(zlFileDlg::kTitleChars + 1, QLatin1Char('t'));
    EXPECT_FALSE(dlg.DlgGetSaveFileName(fn, title));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(prompts->calls.empty());
    // Filter and FilterIndex are untouched, unlike after a cancel.
    EXPECT_EQ(dlg.Filter(), QStringLiteral("A|*.a"));
    EXPECT_EQ(dlg.FilterIndex(), 1);

    // At the limits the dialog shows.
    fn = QString(zlFileDlg::kPathChars, QLatin1Char('n'));
    title = QString(zlFileDlg::kTitleChars, QLatin1Char('t'));
    // Exactly at both limits the request is sent. No answer is queued, so the return value is not
    // checked.
    dlg.DlgGetOpenFileName(fn, title);
    EXPECT_EQ(prompts->calls.size(), 1u);
}

TEST(zlFileDlg, FolderAndFileLookups)
{
    // Id 5 is expected to map to the documents folder. An id with no mapping yields an empty
    // string.
    EXPECT_EQ(zlFileDlg::GetSpecialFolderLocation(5), Folders::DocumentsDir());
    EXPECT_TRUE(zlFileDlg::GetSpecialFolderLocation(0x7777).isEmpty());
    EXPECT_TRUE(zlFileDlg::GetSysDir().isEmpty());

    zlFileDlg dlg;
    dlg.SetInitDirectory(QStringLiteral("/x"));
    // An unmapped id empties InitDirectory rather than keeping "/x".
    dlg.SetInitDirectorySpecial(0x7777);
    EXPECT_TRUE(dlg.InitDirectory().isEmpty());
    dlg.SetInitDirectorySpecial(5);
    EXPECT_EQ(dlg.InitDirectory(), Folders::DocumentsDir());

    // DlgGetFileTitle returns the last path component and keeps a leading dot. It returns empty
    // for an empty path, a trailing slash, "..", an embedded NUL, or a path longer than
    // kPathChars.
    const struct {
        QString path;
        QString title;
    } titles[] = {
        {QStringLiteral("/home/u/Documents/Lumiquad/灯.zlq"), QStringLiteral("灯.zlq")},
        {QStringLiteral("灯.zlq"), QStringLiteral("灯.zlq")},
        {QStringLiteral("/home/u/.hidden"), QStringLiteral(".hidden")},
        {QStringLiteral(""), QString()},
        {QStringLiteral("/home/u/"), QString()},
        {QStringLiteral("/home/u/.."), QString()},
        {QStringLiteral("/home/a") + NUL + QStringLiteral("b"), QString()},
        {QStringLiteral("/d/") + QString(zlFileDlg::kPathChars, QLatin1Char('n')), QString()},
    };
    for (const auto& t : titles)
        EXPECT_EQ(zlFileDlg::DlgGetFileTitle(t.path), t.title) << t.path.toStdString();

    // ExistFile is true only for an existing regular file. A directory, a missing path and an
    // empty string all give false.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.bin"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(zlFileDlg::ExistFile(file));
    EXPECT_FALSE(zlFileDlg::ExistFile(dir.path()));
    EXPECT_FALSE(zlFileDlg::ExistFile(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(zlFileDlg::ExistFile(QString()));
}
