/*
 * Lists template or clip files from a shipped folder and a user folder, and keeps the browser's
 * chosen templates in step with the strip built from them. Reload reads each chosen key's file,
 * keeps the layable ones in BrowserTemplates and rebuilds the strip. Add and RemoveLast change the
 * chosen list and then reload. ApplyStrip copies the strip into the active template. Files are
 * addressed by keys converted through KeyOf and PathOf. Rename and Delete refuse shipped files,
 * and FileMoved updates the chosen and confirmed keys afterwards.
 */
#include "clipeditor/TemplateBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "clipeditor/ClipDocument.h"
#include "clipeditor/ClipFile.h"
#include "clipeditor/TemplateBrowserRules.h"
#include "clipeditor/TemplateFile.h"
#include "clipeditor/TemplateSet.h"
#include "foundation/Folders.h"
#include "foundation/Prompts.h"

namespace {

const QString kDeleteQuestion = QStringLiteral("确定要删除文件吗?");
const QString kShippedRefused = QStringLiteral("系统自带的文件不能删除!");
// A listed name is its file name less this many characters.
constexpr int kListedExtensionChars = 4;

// A template that goes into the strip: a name and at least one cell.
bool Layable(const TemplateRecord& t)
{
    return !t.Name.isEmpty() && CellsBound(t.Cells) >= 1;
}

QStringList SortedEntries(const QString& folder, QDir::Filters filters)
{
    // With an empty folder path, QDir would list the current directory, so nothing is listed
    // instead.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    return dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

QString TemplateBrowser::Extension(int ShowType)
{
    return ShowType == kClip ? QStringLiteral(".zlc") : QStringLiteral(".zlp");
}

QString TemplateBrowser::ShippedBase(int ShowType)
{
    return ShowType == kClip ? ClipDocument::ShippedClipFolder() : ClipDocument::ShippedTemplateFolder();
}

QString TemplateBrowser::UserBase(int ShowType)
{
    return ShowType == kClip ? ClipDocument::UserClipFolder() : ClipDocument::UserTemplateFolder();
}

std::vector<TemplateBrowser::Entry> TemplateBrowser::ListFolders(int ShowType)
{
    std::vector<Entry> list;
    // The shipped folders come first, then the user's, each sorted by name. A name found in both
    // appears twice, with different keys.
    const QString bases[] = {ShippedBase(ShowType), UserBase(ShowType)};
    for (const QString& base : bases)
        for (const QString& name : SortedEntries(base, QDir::Dirs)) {
            const QString path = base + QLatin1Char('/') + name;
            list.push_back({name, KeyOf(path), IsShipped(path)});
        }
    return list;
}

std::vector<TemplateBrowser::Entry> TemplateBrowser::ListFiles(const QString& folderKey, int ShowType)
{
    std::vector<Entry> list;
    const QString folder = PathOf(folderKey);
    const QString extension = Extension(ShowType);
    // Every file in one folder shares that folder's shipped flag.
    const bool shipped = IsShipped(folder + QLatin1Char('/'));
    for (const QString& name : SortedEntries(folder, QDir::Files)) {
        // The whole extension, dot included: "abczlp" is no template.
        if (!name.endsWith(extension) || name.size() <= kListedExtensionChars)
            continue;
        list.push_back({name.left(name.size() - kListedExtensionChars), KeyOf(folder + QLatin1Char('/') + name), shipped});
    }
    return list;
}

bool TemplateBrowser::IsShipped(const QString& path)
{
    const QString shipped = Folders::ShippedDataDir();
    if (shipped.isEmpty())
        return false;
    // Relative paths and ".." parts are resolved first. The separator appended to the shipped
    // folder keeps a sibling folder with a longer name from matching.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(QDir::cleanPath(shipped) + QLatin1Char('/'));
}

bool TemplateBrowser::Reload()
{
    TemplateBrowserState& s = State;
    // Index 0 stays as an unused slot, and records fill 1..m to match BuildStrip's 1-based loop.
    DynArray<TemplateRecord> read;
    read.ReDim(0, 0);
    int32_t m = 0;
    bool every = true;
    for (const QString& key : s.ChosenTemplates) {
        const QString path = PathOf(key);
        // TitleChanged is told of every key, including keys with no path and files that fail to
        // load.
        if (TitleChanged)
            TitleChanged(path);
        if (path.isEmpty())
            continue;
        std::optional<TemplateRecord> t = TemplateFile::Load(path);
        // An unreadable or unlayable template makes Reload return false, but the remaining
        // templates still load.
        if (!t || !Layable(*t)) {
            every = false;
            continue;
        }
        // After the loop, LoadedTemplate holds the last template read.
        LoadedTemplate() = *t;
        read.ReDimPreserve(0, ++m);
        read(m).Cells = std::move(t->Cells);
    }
    s.BrowserTemplates = std::move(read);
    s.StripReady = true;
    BuildStrip();
    return every;
}

bool TemplateBrowser::Add(const QString& key)
{
    if (key.isEmpty())
        return false;
    const std::optional<TemplateRecord> t = TemplateFile::Read(PathOf(key));
    if (!t || !Layable(*t))
        return false;
    State.ChosenTemplates.append(key);
    Reload();
    return true;
}

bool TemplateBrowser::RemoveLast()
{
    if (State.ChosenTemplates.isEmpty())
        return false;
    State.ChosenTemplates.removeLast();
    Reload();
    return true;
}

void TemplateBrowser::BuildStrip()
{
    TemplateBrowserState& s = State;
    // A zero repeat count or shrink is raised to 1 and stored back before building.
    if (s.Repeats == 0)
        s.Repeats = 1;
    if (s.Shrink == 0)
        s.Shrink = 1;
    std::vector<const DynArray<TemplateCell>*> chosen;
    for (int32_t k = 1; k <= s.BrowserTemplates.UBound(); ++k)
        chosen.push_back(&s.BrowserTemplates(k).Cells);
    const std::vector<TemplateCell> strip = TemplateBrowserRules::BuildStrip(chosen, s.Repeats, s.Shrink);
    s.StripCount = static_cast<int32_t>(strip.size());
    s.StripCells.ReDim(0, s.StripCount);
    // The strip cells fill indices 1..StripCount, and index 0 is left as ReDim made it.
    std::copy(strip.begin(), strip.end(), s.StripCells.Data() + 1);
}

bool TemplateBrowser::ApplyStrip(ClipDocument& doc)
{
    TemplateBrowserState& s = State;
    TemplateSet& t = TemplateState();
    TemplateRecord& active = t.ActiveTemplate;
    // The active cells are resized even for an empty strip, so applying an empty strip clears
    // them.
    active.Cells.ReDim(0, s.StripCount);
    const bool some = s.StripCount > 0;
    if (some) {
        std::copy(s.StripCells.Data() + 1, s.StripCells.Data() + 1 + s.StripCount, active.Cells.Data() + 1);
        t.TemplateActive = true;
        doc.ResetAutoTempCurrently();
        active.CellCount = s.StripCount;
        t.RepeatCount = s.Repeats;
    } else {
        t.TemplateActive = false;
        active.CellCount = 0;
    }
    // The confirmed list follows the chosen one whether or not the strip had cells, and the
    // document is marked as changed either way.
    s.ConfirmedTemplates = s.ChosenTemplates;
    doc.State.Change = true;
    return some;
}

bool TemplateBrowser::ReadClip(const QString& key)
{
    TemplateBrowserState& s = State;
    std::optional<DynArray<ClipPlane>> planes = ClipFile::Read(PathOf(key));
    if (!planes) {
        s.ClipLoaded = false;
        return false;
    }
    s.ClipPath = PathOf(key);
    s.ClipSource = std::move(*planes);
    // Plane 1's level table gives the clip's size: its first dimension is lamps and its second is
    // frames.
    const DynArray<uint8_t>& first = s.ClipSource(1).Levels;
    s.ClipFrames = first.UBound(2);
    s.ClipLamps = first.UBound(1);
    // A failed read above leaves the previous path and planes in place, clearing only ClipLoaded.
    s.PreviewStop = true;
    s.ClipLoaded = true;
    return true;
}

std::optional<int32_t> TemplateBrowser::TypeInsertStart(const QString& text)
{
    bool held = false;
    // InsertStart is stored even when the value is not held; only a held value is returned.
    State.InsertStart = TemplateBrowserRules::InsertStartFor(text, State.ClipFrames, &held);
    if (held)
        return State.InsertStart;
    return std::nullopt;
}

std::optional<QString> TemplateBrowser::Rename(const QString& key, const QString& newText, int ShowType)
{
    const QString from = PathOf(key);
    const QFileInfo old(from);
    // Empty names, "." and "..", and names containing a separator are refused so the file cannot
    // leave its folder. Shipped files are never renamed.
    if (IsShipped(from) || newText.isEmpty() || newText == QLatin1String(".") || newText == QLatin1String("..")
        || newText.contains(QLatin1Char('/')) || newText.contains(QLatin1Char('\\')))
        return std::nullopt;
    const QString folder = old.absolutePath();
    const std::optional<QString> to = Folders::SafeJoin(folder, newText + Extension(ShowType));
    // SafeJoin's result must still lie directly in the old folder.
    if (!to || QFileInfo(*to).absolutePath() != folder)
        return std::nullopt;
    // QFile::rename leaves an existing file alone and fails.
    if (!QFile::rename(from, *to))
        return std::nullopt;
    return KeyOf(*to);
}

bool TemplateBrowser::Delete(const QString& key)
{
    const QString path = PathOf(key);
    // A shipped file only gets a warning. Any other file is removed only after the user answers
    // Yes.
    if (IsShipped(path)) {
        MsgBox(kShippedRefused, Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return false;
    }
    if (MsgBox(kDeleteQuestion, Prompts::Yes | Prompts::No, Prompts::Icon::Warning, kTitle2004()) != Prompts::Yes)
        return false;
    return QFile::remove(path);
}

void TemplateBrowser::FileMoved(const QString& key, const std::optional<QString>& newKey)
{
    for (QStringList* keys : {&State.ChosenTemplates, &State.ConfirmedTemplates}) {
        // A missing new key means the file is gone, so every occurrence is dropped; otherwise each
        // occurrence is replaced. Both lists are updated.
        if (!newKey) {
            keys->removeAll(key);
            continue;
        }
        for (QString& k : *keys)
            if (k == key)
                k = *newKey;
    }
}
