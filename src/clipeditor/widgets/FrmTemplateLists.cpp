// The template browser's two lists: the library folders and their files,
// a click on a file (the template previewed alone, or the clip read and
// played), the choice's "+" and "-", renaming and deleting files, and the
// lists' own small pictures.
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "clipeditor/TemplateBrowserPictures.h"
#include "clipeditor/TemplateFile.h"
#include "clipeditor/TemplateSet.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmTemplate.h"

namespace {

// kKeyRole keeps the entry's key for TemplateBrowser calls; kTextRole keeps the last accepted
// label so RenameFile can tell a real edit from a change that leaves the text as it was.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTextRole = Qt::UserRole + 1;  // the label before an edit
constexpr int kListIcon = 16;

// The lists' pictures: "FloderClose", "FloderOpen", "Template", "Custom".
QIcon ListIcon(const char* name)
{
    // The transparent fill means only the drawn shapes cover the list's background.
    QPixmap pm(kListIcon, kListIcon);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 20), 1));
    const QString n = QString::fromLatin1(name);
    // Both folder pictures share the closed body and tab; the open one adds a lighter flap drawn
    // over them.
    if (n == QLatin1String("FloderClose") || n == QLatin1String("FloderOpen")) {
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        if (n == QLatin1String("FloderOpen")) {
            p.setBrush(QColor(255, 230, 140));
            p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        }
    } else if (n == QLatin1String("Template")) {
        // A strip of coloured cells.
        const QColor cells[] = {Qt::red, QColor(255, 160, 0), Qt::yellow, Qt::green, Qt::blue};
        p.setPen(QPen(QColor(143, 143, 143), 1));
        // Five cells 3 pixels wide, starting at x 0.5, run to x 15.5 and so fill the 16-pixel
        // width.
        for (int i = 0; i < 5; ++i) {
            p.setBrush(cells[i]);
            p.drawRect(QRectF(0.5 + i * 3, 4.5, 3, 7));
        }
    } else {
        // A clip: a film frame with lamps.
        p.setPen(Qt::NoPen);
        // Any name not matched above, "Custom" included, gets this clip picture.
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(1, 2, 14, 12));
        p.setBrush(QColor(255, 80, 80));
        p.drawEllipse(QRectF(3, 6, 4, 4));
        p.setBrush(QColor(80, 255, 80));
        p.drawEllipse(QRectF(9, 6, 4, 4));
    }
    return QIcon(pm);
}

}  // namespace

void FrmTemplate::FillFolders()
{
    // While filling_ is set, RenameFile returns at once, so items being created or cleared are
    // never taken for renames.
    filling_ = true;
    ListDir->clear();
    for (const TemplateBrowser::Entry& e : TemplateBrowser::ListFolders(ShowType)) {
        auto* item = new QListWidgetItem(ListIcon("FloderClose"), e.Text, ListDir);
        item->setData(kKeyRole, e.Key);
        item->setToolTip(TemplateBrowser::PathOf(e.Key));
    }
    filling_ = false;
}

void FrmTemplate::FolderClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // Every folder is reset to the closed picture, so only the clicked one shows open.
    for (int i = 0; i < ListDir->count(); ++i)
        ListDir->item(i)->setIcon(ListIcon(ListDir->item(i) == item ? "FloderOpen" : "FloderClose"));
    FillFiles(item->data(kKeyRole).toString());
}

void FrmTemplate::FillFiles(const QString& folderKey)
{
    // folderKey_ is kept so that a delete or a failed rename can list the same folder again.
    folderKey_ = folderKey;
    filling_ = true;
    ListFiles->clear();
    // All files in the list share one picture, chosen by the use.
    const QIcon icon = ListIcon(ShowType == TemplateBrowser::kClip ? "Custom" : "Template");
    for (const TemplateBrowser::Entry& e : TemplateBrowser::ListFiles(folderKey, ShowType)) {
        auto* item = new QListWidgetItem(icon, e.Text, ListFiles);
        item->setData(kKeyRole, e.Key);
        // The label is also stored under kTextRole, the reference RenameFile compares an edit
        // against.
        item->setData(kTextRole, e.Text);
        // The shipped files are read-only: their labels cannot be edited.
        if (!e.Shipped)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    filling_ = false;
}

void FrmTemplate::FileClick(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString key = item->data(kKeyRole).toString();
    if (ShowType == TemplateBrowser::kClip)
        ReadClip(key);
    else
        ShowOneTemplate(key);
}

void FrmTemplate::ShowOneTemplate(const QString& key)
{
    // The preview is cleared before the file is read, so an unreadable file or a template with no
    // cells leaves it blank.
    QImage& image = Canvas(PicTempPreview);
    const QColor back = palette().color(QPalette::Window);
    image.fill(back);
    PicTempPreview->update();
    std::optional<TemplateRecord> t = TemplateFile::Read(TemplateBrowser::PathOf(key));
    if (!t)
        return;
    // A record that reads successfully replaces LoadedTemplate() even when it has zero cells.
    LoadedTemplate() = std::move(*t);
    const TemplateRecord& loaded = LoadedTemplate();
    // With zero cells neither the width label nor the picture is updated.
    if (loaded.CellCount == 0)
        return;
    ShowWidth(loaded.CellCount);
    TemplateBrowserPictures::DrawTemplate(image, loaded, back);
}

void FrmTemplate::ReadClip(const QString& key)
{
    // A failed read stops the preview, so the clip that played before does not go on playing.
    if (!Browser.ReadClip(key)) {
        StopPreview();
        return;
    }
    // The stepper plays State().ClipFrames, which Browser.ReadClip has just filled.
    stepper_.Start(State().ClipFrames);
}

void FrmTemplate::AddSelected()
{
    // Only the template use builds an ordered choice, so "+" is ignored while browsing clips.
    if (ShowType != TemplateBrowser::kTemplates)
        return;
    QListWidgetItem* item = ListFiles->currentItem();
    if (!item)
        return;
    Browser.Add(item->data(kKeyRole).toString());
    Reloaded();
}

void FrmTemplate::RemoveLast()
{
    // The strip is redrawn only when RemoveLast reports that an entry was actually removed.
    if (Browser.RemoveLast())
        Reloaded();
}

void FrmTemplate::Reloaded()
{
    DrawStrip();
}

void FrmTemplate::RenameFile(QListWidgetItem* item)
{
    if (filling_ || !item)
        return;
    const QString text = item->text();
    // An unchanged label ends the handler here, leaving the file alone.
    if (text == item->data(kTextRole).toString())
        return;
    const QString old = item->data(kKeyRole).toString();
    // A successful Rename returns the new key; FileMoved lets the browser state follow the file
    // from its old key.
    if (const std::optional<QString> key = TemplateBrowser::Rename(old, text, ShowType)) {
        Browser.FileMoved(old, key);
        // filling_ is set around the setData calls so that the item's own change does not re-enter
        // RenameFile.
        filling_ = true;
        item->setData(kKeyRole, *key);
        item->setData(kTextRole, text);
        filling_ = false;
        return;
    }
    // The list is read again from the disk, which shows the name the file
    // kept; not from inside the item's own change.
    QMetaObject::invokeMethod(this, [this, folder = folderKey_] { FillFiles(folder); }, Qt::QueuedConnection);
}

void FrmTemplate::DeleteSelected()
{
    QListWidgetItem* item = ListFiles->currentItem();
    if (!item)
        return;
    const QString key = item->data(kKeyRole).toString();
    // Only a successful delete tells the browser that the file is gone, by moving it to no key,
    // and lists the folder again.
    if (TemplateBrowser::Delete(key)) {
        Browser.FileMoved(key, std::nullopt);
        FillFiles(folderKey_);
    }
}

bool FrmTemplate::eventFilter(QObject* watched, QEvent* e)
{
    // A label being edited takes its own keys: they never reach the list.
    if (watched == ListFiles && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // Delete on the file list removes the current file; returning true keeps the key from the
        // list itself.
        DeleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
