#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include "HangLimit.h"
#include "core/widgets/QtPrompts.h"
#include "core/zlFileDlg.h"

namespace {

// The names the dialog lists in its folder, once they are the expected ones
// (the folder is read on a thread of its own and filtered from the event
// loop), else as they are when the wait for them gives up.
QStringList listedNames(QFileDialog& dlg, const QStringList& expected)
{
    auto* model = dlg.findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    if (!model)
        return {QStringLiteral("<no model>")};
    const QModelIndex root = model->index(dlg.directory().absolutePath());
    QStringList names;
    const auto listed = [&] {
        names.clear();
        for (int i = 0; i < model->rowCount(root); ++i)
            names << model->index(i, 0, root).data().toString();
        names.sort();
        return names == expected;
    };
    (void)QTest::qWaitFor(listed, kHangMs);
    return names;
}

} // namespace

// The filters of the file dialogs list upper- and lower-case extensions
// alike, and the filter chosen is reported by its place in the list though
// the dialog shows only its description.
TEST(QtPrompts, FileDialogFiltersIgnoreCase)
{
    QTemporaryDir dir;
    for (const char* name : {"A.ZSL", "b.zsl", "c.txt", "d.Zsl"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Prompts::FileRequest r;
    r.filters << zlFileDlg::DialogFilterText({QStringLiteral("文本 (*.txt)"), QStringLiteral("*.txt")})
              << zlFileDlg::DialogFilterText({QStringLiteral("Lumiquad预设样式 (*.zsl)"), QStringLiteral("*.zsl")});
    r.filterIndex = 1;
    r.hideFilterDetails = true;
    // A file's path as the initial folder opens its folder.
    r.directory = dir.filePath(QStringLiteral("c.txt"));
    const std::unique_ptr<QFileDialog> dlg = QtPrompts::MakeFileDialog(r);
    EXPECT_EQ(QDir(dlg->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    dlg->show();
    const QStringList zsl{QStringLiteral("A.ZSL"), QStringLiteral("b.zsl"), QStringLiteral("d.Zsl")};
    EXPECT_EQ(listedNames(*dlg, zsl), zsl);

    auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), QStringLiteral("Lumiquad预设样式 (*.zsl)"));
    EXPECT_EQ(QtPrompts::FileAnswerOf(*dlg, r, true).filterIndex, 1);
    dlg->selectNameFilter(r.filters.at(0));
    EXPECT_EQ(QtPrompts::FileAnswerOf(*dlg, r, true).filterIndex, 0);
    const QStringList txt{QStringLiteral("c.txt")};
    EXPECT_EQ(listedNames(*dlg, txt), txt);
}

TEST(QtPrompts, ReadOnlyBoxOnOpenOnly)
{
    Prompts::FileRequest r;
    r.readOnlyBox = true;
    r.readOnly = true;
    {
        const std::unique_ptr<QFileDialog> dlg = QtPrompts::MakeFileDialog(r);
        auto* box = dlg->findChild<QCheckBox*>(QStringLiteral("ReadOnlyBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        const Prompts::FileAnswer a = QtPrompts::FileAnswerOf(*dlg, r, false);
        EXPECT_FALSE(a.accepted);
        EXPECT_FALSE(a.readOnly);
    }
    r.mode = Prompts::FileRequest::Mode::Save;
    const std::unique_ptr<QFileDialog> dlg = QtPrompts::MakeFileDialog(r);
    EXPECT_EQ(dlg->findChild<QCheckBox*>(QStringLiteral("ReadOnlyBox")), nullptr);
    EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptSave);
}
