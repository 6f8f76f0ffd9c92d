#include "core/zlFilesClass.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <exception>
#include <utility>

#include <sys/mman.h>

#include "core/AniTypeCodes.h"
#include "core/AniStyleRecord.h"
#include "foundation/Folders.h"
#include "core/MainData.h"
#include "core/ProjectFile.h"
#include "foundation/Prompts.h"
#include "foundation/WholeFile.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"

namespace {

const Hook<bool*()>* const kChangeFlags[] = {
    &zlFilesClass::GroupingChangeFlag,
    &zlFilesClass::AniDesignChangeFlag,
    &zlFilesClass::DrawChangeFlag,
};

// The bytes of a file, mapped (with every page mapped at once) when
// possible, else read.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes()
    {
        if (map_)
            ::munmap(map_, size_);
    }
    bool Open(const QString& path)
    {
        file_.setFileName(path);
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        const qint64 size = file_.size();
        if (size <= 0)
            return size == 0;
        size_ = static_cast<size_t>(size);
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file_.handle(), 0);
        if (p != MAP_FAILED) {
            map_ = p;
            data_ = static_cast<const uint8_t*>(p);
            return true;
        }
        copy_ = file_.readAll();
        if (copy_.size() != size)
            return false;
        data_ = reinterpret_cast<const uint8_t*>(copy_.constData());
        return true;
    }
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    QFile file_;
    QByteArray copy_;
    void* map_ = nullptr;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

} // namespace

int32_t zlFilesClass::CheckVersionAndUpgrade(const QString& path)
{
    // A file that cannot be opened is neither kind: it fails here, before
    // the upgrade hands it to the canvas.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(ProjectFile::kHeaderSize);
    f.close();
    if (ProjectFile::HasCurrentTag(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<size_t>(head.size())))
        return -1;
    return UpgradeOldProjectHook(path) == 1 ? 1 : 0;
}

bool zlFilesClass::OpenMainFiles(const QString& path)
{
    const int32_t rc = CheckVersionAndUpgrade(path);
    if (rc == 1) {
        // An upgraded project's groups start at 0; like every other project
        // it goes on with groups 1..120.
        NormalizeGroups(MainData());
        MakeTableHook();
        return true;
    }
    if (rc == 0) {
        OpenFailed();
        return false;
    }

    QByteArray document;
    MainDataRecord data;
    bool read = false;
    try {
        FileBytes file;
        if (file.Open(path)) {
            ProjectFile::Decode(file.Data(), file.Size(), document, data);
            read = true;
        }
    } catch (const std::exception&) {
        // A damaged file (RecordError) or one too large for memory.
    }
    if (!read || !LoadDocumentHook(document)) {
        OpenFailed();
        return false;
    }
    MainData() = std::move(data);
    return true;
}

void zlFilesClass::OpenFailed()
{
    MsgBox(QStringLiteral("打开文件失败!"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
    // Nothing may later save over the file that failed to open.
    strFileName.clear();
    filename.clear();
    InitChange();
    DeleteAllShapesHook();
    NewProject();
}

bool zlFilesClass::SaveMainFiles(const QString& path)
{
    bool ok = false;
    try {
        const std::optional<QByteArray> document = SaveDocumentHook();
        const QFileInfo target(path);
        if (document && !(target.exists() && !target.isWritable())) {
            QSaveFile f(path);
            if (f.open(QIODevice::WriteOnly)) {
                // A text too long for the file throws before the commit, so
                // the file at path stays as it was.
                if (ProjectFile::Write(f, *document, MainData()))
                    ok = f.commit();
                else
                    f.cancelWriting();
            }
        }
    } catch (const std::exception&) {
        // A text too long for its count, or no memory for the buffer.
        ok = false;
    }
    if (!ok)
        MsgBox(QStringLiteral("保存文件失败!"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
    return ok;
}

bool zlFilesClass::isChange() const
{
    for (const Hook<bool*()>* flag : kChangeFlags) {
        const bool* p = (*flag)();
        if (p && *p)
            return true;
    }
    return false;
}

void zlFilesClass::InitChange()
{
    for (const Hook<bool*()>* flag : kChangeFlags) {
        if (bool* p = (*flag)())
            *p = false;
    }
}

void zlFilesClass::DeleteFiles(const QString& path)
{
    ::DeleteFiles(path);
}

// ---- preset styles and the style copy buffer

namespace {

bool IsRealEffectType(int32_t type)
{
    return (type >= kAniTypeNone && type <= kAniTypeStepReverse) || type == kAniTypeCustom;
}

// The fields of a parameter block that a style carries: all but ParaZhen,
// which belongs to the frames generated for one segment.
void CopyStyleBlock(AniEditPara& to, const AniEditPara& from)
{
    const int32_t keep = to.ParaZhen;
    to = from;
    to.ParaZhen = keep;
}

void CopyStyleSwitches(AniStyleRecord& to, const AniStyleRecord& from)
{
    to.IsRGB = from.IsRGB;
    to.PreviewRed = from.PreviewRed;
    to.PreviewGreen = from.PreviewGreen;
    to.PreviewBlue = from.PreviewBlue;
    to.RGBInPhase = from.RGBInPhase;
}


} // namespace

bool zlFilesClass::AniOpenStyles(const QString& path)
{
    AniStyleRecord read;
    bool ok = false;
    try {
        if (const std::optional<QByteArray> bytes = WholeFile::Read(path)) {
            RecordReader r(*bytes);
            ReadField(r, read);
            ok = true;
        }
    } catch (const std::exception&) {
        // Not a whole style record (RecordError), or no memory for it.
    }
    if (!ok) {
        MsgBox(QStringLiteral("打开文件失败!"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
        return false;
    }

    StyleBuffer() = std::move(read);
    const AniStyleRecord& style = StyleBuffer();
    AniStyleRecord& state = AniEditState();
    if ((style.IsRGB != 0) != (state.IsRGB != 0)) {
        MsgBox(QStringLiteral("组类型不同,无法进行要求的操作!"), Prompts::Ok, Prompts::Icon::None,
               kTitle2003());
        return false;
    }
    CopyStyleSwitches(state, style);
    if (IsRealEffectType(style.EditParaTable[0].AniType))
        CopyStyleBlock(state.EditParaTable[0], style.EditParaTable[0]);
    for (int block = 1; block <= 3; ++block)
        CopyStyleBlock(state.EditParaTable[block], style.EditParaTable[block]);
    return true;
}

bool zlFilesClass::AniSaveStyles(const QString& path)
{
    bool ok = false;
    try {
        AniStyleRecord style = StyleBuffer();
        const AniStyleRecord& state = AniEditState();
        CopyStyleSwitches(style, state);
        for (int block = 0; block <= 3; ++block)
            CopyStyleBlock(style.EditParaTable[block], state.EditParaTable[block]);
        RecordWriter w;
        WriteField(w, style);
        if (WholeFile::Write(path, w.ToByteArray())) {
            StyleBuffer() = std::move(style);
            ok = true;
        }
    } catch (const std::exception&) {
        // A text too long for its count, or no memory for the buffer.
    }
    if (!ok)
        MsgBox(QStringLiteral("保存文件失败!"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
    return ok;
}

QString zlFilesClass::StyleCopyBufferPath()
{
    return TempPath() + QStringLiteral("/Temp1.zcp");
}

// ---- members that nothing calls yet

void zlFilesClass::MainDataClsForDisbleData()
{
    DynArray<ZuRecord>& groups = MainData().Groups;
    if (groups.Dims() != 1)
        return;
    for (int32_t i = std::max(1, groups.LBound()); i <= groups.UBound(); ++i) {
        if (Grouping().ZuInsSnpCount(i) != 0)
            continue;
        ZuRecord& g = groups(i);
        g.Enabled = 0;
        g.Name.clear();
        if (g.AniRecords.Dims() == 1 && g.AniRecords.LBound() <= 0 && g.AniRecords.UBound() > 0)
            g.AniRecords.ReDimPreserve(g.AniRecords.LBound(), 0);
    }
}

QString zlFilesClass::NewlyFilesPath()
{
    return Folders::UserDataDir() + QStringLiteral("/NewlyFiles.dat");
}

bool zlFilesClass::OpenNewlyFiles()
{
    std::array<QByteArray, 11> read;
    try {
        const std::optional<QByteArray> bytes = WholeFile::Read(NewlyFilesPath());
        if (!bytes)
            return false;
        RecordReader r(*bytes);
        for (QByteArray& entry : read)
            ReadField(r, entry);
    } catch (const std::exception&) {
        return false;
    }
    NewlyFiles = std::move(read);
    return true;
}

bool zlFilesClass::SaveNewlyFiles()
{
    try {
        RecordWriter w;
        for (const QByteArray& entry : NewlyFiles)
            WriteField(w, entry);
        return WholeFile::Write(NewlyFilesPath(), w.ToByteArray());
    } catch (const std::exception&) {
        return false;
    }
}
