/*
 * Implements Prompts with modal Qt dialogs parented to the active window. It translates the
 * interface's button flags, icons, file requests and packed colours into Qt's forms, and the
 * answers back again.
 */
#include "core/QtPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QWidget* owner()
{
    // This is null when no window of the application is active; the dialogs then open without a
    // parent.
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
    // An empty set becomes Ok, so the box always has a button that closes it.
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
    // Any result not listed above counts as Cancel.
    default: return Prompts::Cancel;
    }
}
} // namespace

Prompts::Button QtPrompts::Message(const QString& title, Icon icon, Buttons buttons, const QString& text)
{
    QMessageBox::Icon qi = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::Information: qi = QMessageBox::Information; break;
    case Icon::Warning: qi = QMessageBox::Warning; break;
    case Icon::Critical: qi = QMessageBox::Critical; break;
    case Icon::Question: qi = QMessageBox::Question; break;
    case Icon::None: break;
    }
    // exec runs the box modally and returns the standard button that was pressed, which fromQt
    // maps back.
    QMessageBox box(qi, title, text, toQt(buttons), owner());
    return fromQt(box.exec());
}

std::optional<QString> QtPrompts::InputText(const QString& title, const QString& label,
                                            const QString& initial)
{
    bool ok = false;
    const QString s = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, initial, &ok);
    // Cancelling gives no value. An accepted empty text gives an empty string, not nothing.
    if (!ok)
        return std::nullopt;
    return s;
}

Prompts::FileAnswer QtPrompts::File(const FileRequest& r)
{
    QFileDialog dlg(owner(), r.title, r.directory);
    // Qt's own dialog, so that filters match upper- and lower-case
    // extensions alike ("*.zlq" lists "A.ZLQ").
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
    dlg.setNameFilters(r.filters);
    // An index outside the filter list leaves the dialog's own default filter selected.
    if (r.filterIndex >= 0 && r.filterIndex < r.filters.size())
        dlg.selectNameFilter(r.filters.at(r.filterIndex));
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (!r.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.defaultSuffix);
    if (r.mode == FileRequest::Mode::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is shown only when the request asks for it.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // Multi-select lists existing files only. A single pick may name a new file unless
        // fileMustExist is set.
        dlg.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles
                                      : (r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    }
    FileAnswer a;
    if (dlg.exec() != QDialog::Accepted)
        return a;
    a.accepted = true;
    a.files = dlg.selectedFiles();
    // This is the chosen filter's position in the request's list. A filter not found there, as
    // with an empty list, gives index 0.
    a.filterIndex = static_cast<int>(r.filters.indexOf(dlg.selectedNameFilter()));
    if (a.filterIndex < 0)
        a.filterIndex = 0;
    return a;
}

std::optional<uint32_t> QtPrompts::Color(uint32_t initial)
{
    // initial holds red in the low byte, green in the next and blue in the third, so 0x0000FF is
    // pure red. Bits above the third byte are ignored.
    const QColor c0(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(c0, owner());
    // An invalid colour means the dialog was cancelled.
    if (!c.isValid())
        return std::nullopt;
    // The colour is packed back in the same layout as initial, with no alpha.
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
        | (static_cast<uint32_t>(c.blue()) << 16);
}
