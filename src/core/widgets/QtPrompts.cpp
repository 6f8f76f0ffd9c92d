/*
 * Implements the Prompts calls with Qt dialogs: message boxes, one-line text input, file open and
 * save, and a colour picker. Dialogs are owned by the active window; a file dialog instead uses
 * the top-level window of the request's owner when one is given. toQt and fromQt map the button
 * enums in both directions. A file prompt runs in three steps, which File performs in order:
 * MakeFileDialog builds the dialog from the request, exec runs it, and FileAnswerOf reads the
 * result back.
 */
#include "core/widgets/QtPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QWidget* owner()
{
    // This can be null when no window of the application is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QMessageBox::StandardButtons toQt(Prompts::Buttons b)
{
    QMessageBox::StandardButtons q;
    if (b & Prompts::Ok) q |= QMessageBox::Ok;
    if (b & Prompts::Cancel) q |= QMessageBox::Cancel;
    if (b & Prompts::Yes) q |= QMessageBox::Yes;
    if (b & Prompts::No) q |= QMessageBox::No;
    if (b & Prompts::Retry) q |= QMessageBox::Retry;
    if (b & Prompts::Abort) q |= QMessageBox::Abort;
    if (b & Prompts::Ignore) q |= QMessageBox::Ignore;
    // An empty button set becomes Ok, so the box always has a button that closes it.
    if (!q)
        q = QMessageBox::Ok;
    return q;
}

Prompts::Button fromQt(int r)
{
    switch (r) {
    case QMessageBox::Ok: return Prompts::Ok;
    case QMessageBox::Cancel: return Prompts::Cancel;
    case QMessageBox::Yes: return Prompts::Yes;
    case QMessageBox::No: return Prompts::No;
    case QMessageBox::Retry: return Prompts::Retry;
    case QMessageBox::Abort: return Prompts::Abort;
    case QMessageBox::Ignore: return Prompts::Ignore;
    // Any result code not listed here is reported as Cancel.
    default: return Prompts::Cancel;
    }
}
} // namespace

std::unique_ptr<QMessageBox> QtPrompts::MakeMessageBox(const QString& title, Icon icon, Buttons buttons,
                                                       const QString& text)
{
    QMessageBox::Icon qi = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::Information: qi = QMessageBox::Information; break;
    case Icon::Warning: qi = QMessageBox::Warning; break;
    case Icon::Critical: qi = QMessageBox::Critical; break;
    case Icon::Question: qi = QMessageBox::Question; break;
    case Icon::None: break;
    }
    auto box = std::make_unique<QMessageBox>(qi, title, text, toQt(buttons), owner());
    // Messages carry names and reasons from files and other programs: they
    // are shown as written, never taken for markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

Prompts::Button QtPrompts::Message(const QString& title, Icon icon, Buttons buttons, const QString& text)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(title, icon, buttons, text);
    // The box is destroyed when Message returns, because the unique_ptr owns it.
    return fromQt(box->exec());
}

std::optional<QString> QtPrompts::InputText(const QString& title, const QString& label,
                                            const QString& initial)
{
    bool ok = false;
    const QString s = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, initial, &ok);
    // A cancelled input gives nothing, so an accepted empty text can be told apart from a cancel.
    if (!ok)
        return std::nullopt;
    return s;
}

std::unique_ptr<QFileDialog> QtPrompts::MakeFileDialog(const FileRequest& r)
{
    QWidget* parent = qobject_cast<QWidget*>(r.owner.data());
    // The owner's top-level window is used. If the request's owner is unset or is not a widget,
    // the active window is used instead.
    parent = parent ? parent->window() : owner();
    // A file's path (one chosen before, which need not exist) as the
    // initial folder opens the folder it lies in.
    QString dir = r.directory;
    const QFileInfo dirInfo(dir);
    // For example, "/data/a.zlq" opens in "/data". A path that does not exist is not a folder
    // either, so it also opens its parent. An empty directory stays empty.
    if (!dir.isEmpty() && !dirInfo.isDir())
        dir = dirInfo.absolutePath();
    auto dlg = std::make_unique<QFileDialog>(parent, r.title, dir);
    // Qt's own dialog, so that filters match upper- and lower-case
    // extensions alike ("*.zlq" lists "A.ZLQ").
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    dlg->setOption(QFileDialog::HideNameFilterDetails, r.hideFilterDetails);
    // Clearing CaseSensitive from the filter flags is what makes the name filters match regardless
    // of case.
    dlg->setFilter(dlg->filter() & ~QDir::CaseSensitive);
    if (!r.filters.isEmpty()) {
        dlg->setNameFilters(r.filters);
        // An index outside the list leaves the filter that Qt chooses by default.
        if (r.filterIndex >= 0 && r.filterIndex < r.filters.size())
            dlg->selectNameFilter(r.filters.at(r.filterIndex));
    }
    if (!r.fileName.isEmpty())
        dlg->selectFile(r.fileName);
    if (!r.defaultSuffix.isEmpty())
        dlg->setDefaultSuffix(r.defaultSuffix);
    if (r.mode == FileRequest::Mode::Save) {
        dlg->setAcceptMode(QFileDialog::AcceptSave);
        dlg->setFileMode(QFileDialog::AnyFile);
        // When the request asks for no overwrite prompt, the dialog is told not to confirm
        // overwriting.
        dlg->setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    } else {
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
        // multiSelect takes precedence: it always demands existing files, whatever fileMustExist
        // says.
        dlg->setFileMode(r.multiSelect ? QFileDialog::ExistingFiles
                                       : (r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
        if (r.readOnlyBox) {
            // The box is added only when the dialog's layout is a grid; it goes on a new row
            // spanning all columns. Without the box, the answer reports r.readOnly unchanged.
            if (auto* grid = qobject_cast<QGridLayout*>(dlg->layout())) {
                auto* box = new QCheckBox(QStringLiteral("以只读方式打开(&R)"), dlg.get());
                box->setObjectName(QStringLiteral("ReadOnlyBox"));
                box->setChecked(r.readOnly);
                grid->addWidget(box, grid->rowCount(), 0, 1, -1);
            }
        }
    }
    return dlg;
}

Prompts::FileAnswer QtPrompts::FileAnswerOf(const QFileDialog& dlg, const FileRequest& r, bool accepted)
{
    FileAnswer a;
    const auto* box = dlg.findChild<QCheckBox*>(QStringLiteral("ReadOnlyBox"));
    // readOnly is filled in even when the dialog was cancelled; the other fields keep their
    // defaults.
    a.readOnly = box ? box->isChecked() : r.readOnly;
    if (!accepted)
        return a;
    a.accepted = true;
    a.files = dlg.selectedFiles();
    // With the filter details hidden the dialog names a filter by its
    // shortened text; its list position tells which one it is.
    int index = -1;
    // The position in the dialog's type list is used only when that list has as many entries as
    // the request's filters, so that positions correspond.
    if (const auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        if (types->count() == r.filters.size())
            index = types->currentIndex();
    // As a fallback, the filter is found by its exact text; when nothing matches, the index
    // becomes 0.
    if (index < 0)
        index = static_cast<int>(r.filters.indexOf(dlg.selectedNameFilter()));
    a.filterIndex = index < 0 ? 0 : index;
    return a;
}

Prompts::FileAnswer QtPrompts::File(const FileRequest& r)
{
    const std::unique_ptr<QFileDialog> dlg = MakeFileDialog(r);
    const bool accepted = dlg->exec() == QDialog::Accepted;
    return FileAnswerOf(*dlg, r, accepted);
}

std::optional<uint32_t> QtPrompts::Color(uint32_t initial)
{
    // The colour is packed with red in the low byte, green in the next byte and blue in the third;
    // the top byte is ignored. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    // The result is packed back the same way.
    const QColor c0(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(c0, owner());
    // The colour is invalid when the dialog is cancelled, which gives nothing.
    if (!c.isValid())
        return std::nullopt;
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
        | (static_cast<uint32_t>(c.blue()) << 16);
}
