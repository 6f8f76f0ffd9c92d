// Clip and template files of the editor (the folders, the two saves, the
// template cut from the selected block) and the insertion of an opened clip.
#include <QFileInfo>
#include <algorithm>

#include "clipeditor/ClipDocument.h"
#include "clipeditor/ClipFile.h"
#include "clipeditor/TemplateFile.h"
#include "clipeditor/TemplateSet.h"
#include "foundation/Cp936.h"
#include "foundation/Folders.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"

namespace {

const QString kClipLibrary = QStringLiteral("Custom");
const QString kTemplateLibrary = QStringLiteral("Template");
const QString kClipExtension = QStringLiteral(".zlc");
const QString kTemplateExtension = QStringLiteral(".zlp");
// A template's name is its file title less this many characters (".zlp").
constexpr int kExtensionChars = 4;

}  // namespace

QString ClipDocument::ShippedClipFolder() { return Folders::ShippedFolder(kClipLibrary); }
QString ClipDocument::ShippedTemplateFolder() { return Folders::ShippedFolder(kTemplateLibrary); }
QString ClipDocument::UserClipFolder() { return Folders::UserFolder(kClipLibrary); }
QString ClipDocument::UserTemplateFolder() { return Folders::UserFolder(kTemplateLibrary); }

QString ClipDocument::ClipSaveFolder()
{
    return Folders::UserFolder(kClipLibrary + QStringLiteral("/用户动画片断"));
}

// The browser lists the library's sub-folders only, so a template saved in
// the library itself would never show: the save starts in a sub-folder.
QString ClipDocument::TemplateSaveFolder()
{
    return Folders::UserFolder(kTemplateLibrary + QStringLiteral("/用户模板"));
}

QString ClipDocument::WithExtension(const QString& path, const QString& extension)
{
    return QFileInfo(path).fileName().endsWith(extension) ? path : path + extension;
}

bool ClipDocument::SaveClipAs(const QString& path)
{
    return ClipFile::Write(WithExtension(path, kClipExtension), ClipPlanes());
}

bool ClipDocument::TemplateSelectionReady()
{
    if (State.SelectionExists && SelectedCellCount() > 0)
        return true;
    // The box shows the program title.
    MsgBox(QStringLiteral("请选择要保存为模板的图像"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
    return false;
}

bool ClipDocument::SaveTemplateAs(const QString& chosen)
{
    TemplateSet& t = TemplateState();
    const QString path = WithExtension(chosen, kTemplateExtension);
    const QString title = QFileInfo(path).fileName();
    TemplateRecord cut;
    cut.Name = Cp936::Encode(title.left(std::max<qsizetype>(0, title.size() - kExtensionChars)));
    if (cut.Name.isEmpty()) {
        t.ListInUse = false;
        ResetAutoTempCurrently();
        return false;
    }
    // The selection may lie beyond a clip that has since become shorter:
    // only its cells in the clip are cut, and with none it is refused.
    if (!TemplateSelectionReady())
        return false;
    const Block k = SelectedBlock();
    const int64_t cells = SelectedCellCount();
    if (cells > TemplateFile::kMaxCells) {
        MsgBox(QStringLiteral("模板宽度不能大于1000!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return false;
    }
    cut.Cells.ReDim(0, static_cast<int32_t>(cells));
    int32_t j = 0;
    for (int32_t frame = k.d; frame >= k.c; --frame)
        for (int32_t lamp = k.a; lamp <= k.b; ++lamp) {
            TemplateCell& c = cut.Cells(++j);
            c.R = Level(1, lamp, frame);
            c.G = Level(2, lamp, frame);
            c.B = Level(3, lamp, frame);
            c.Color = c.R + 256 * c.G + 65536 * c.B;
        }
    cut.CellCount = j;
    if (!TemplateFile::Write(path, cut))
        return false;
    LoadedTemplate() = std::move(cut);
    t.ListInUse = false;
    ResetAutoTempCurrently();
    AddLoadedTemplate();
    return true;
}

bool ClipDocument::InsertClip(const DynArray<ClipPlane>& source, int32_t InsertStart, int32_t MatchMode)
{
    // Everything is checked before the frame count changes, so an insertion
    // happens whole or not at all.
    const auto twoIndexFromZero = [](const DynArray<uint8_t>& a) {
        return a.Dims() == 2 && a.LBound(1) == 0 && a.LBound(2) == 0;
    };
    if (!source.InRange(1) || !source.InRange(3))
        return false;
    const DynArray<uint8_t>& first = source(1).Levels;
    for (int p = 1; p <= 3; ++p) {
        const DynArray<uint8_t>& a = source(p).Levels;
        if (!twoIndexFromZero(a) || a.Count(1) != first.Count(1) || a.Count(2) != first.Count(2))
            return false;
    }
    DynArray<ClipPlane>& planes = ClipPlanes();
    if (!planes.InRange(1) || !planes.InRange(3))
        return false;
    const int32_t Ls = first.UBound(1);
    const int32_t Fs = first.UBound(2);
    const int32_t Ld = planes(1).Levels.Dims() == 2 ? planes(1).Levels.UBound(1) : 0;
    for (int p = 1; p <= 3; ++p)
        if (!twoIndexFromZero(planes(p).Levels) || planes(p).Levels.UBound(1) != Ld)
            return false;
    const int32_t S = std::max(1, InsertStart);
    if (Ls < 1 || Fs < 1 || Ld < 1 || MatchMode < 0 || MatchMode > 4 || S > kMaxFrames)
        return false;

    const bool scaled = MatchMode <= 1;
    const float r = scaled ? static_cast<float>(Ls) / static_cast<float>(Ld) : 1.0f;
    int64_t E = scaled ? RoundHalfEven(Fs / static_cast<double>(r) + S - 1) : static_cast<int64_t>(Fs) + S - 1;
    int32_t c = 1;
    if (MatchMode == 3)
        c = Ls - Ld + 1;
    else if (MatchMode == 4)
        c = RoundHalfEven((Ls - Ld) / 2.0 + 1);
    E = std::clamp<int64_t>(E, S, kMaxFrames);

    // Lamp k reads source lamp B[k] and, scaled with blending, also A[k];
    // both the same for every frame.
    std::vector<int32_t> A(static_cast<size_t>(Ld) + 1), B(static_cast<size_t>(Ld) + 1);
    {
        float l = static_cast<float>(c);
        int32_t a = c, b = c;
        for (int32_t k = 1; k <= Ld; ++k) {
            A[static_cast<size_t>(k)] = a;
            B[static_cast<size_t>(k)] = b;
            a = RoundHalfEven(static_cast<double>(l) + 1.01);
            l = l + r;
            b = RoundHalfEven(static_cast<double>(l) + 0.001);
        }
    }

    int32_t zen = static_cast<int32_t>(E);
    if (!SetUseZen(zen))
        return false;
    const size_t destRow = static_cast<size_t>(Ld) + 1;
    const size_t sourceRow = static_cast<size_t>(Ls) + 1;
    const bool blend = MatchMode == 0;
    float e = 1.0f;
    for (int32_t j = S; j <= zen; ++j) {
        if (e <= static_cast<float>(Fs)) {
            const size_t f = static_cast<size_t>(RoundHalfEven(static_cast<double>(e) + 0.001));
            for (int p = 1; p <= 3; ++p) {
                uint8_t* to = planes(p).Levels.Data() + static_cast<size_t>(j) * destRow;
                const uint8_t* from = source(p).Levels.Data() + f * sourceRow;
                for (int32_t k = 1; k <= Ld; ++k) {
                    const int32_t a = A[static_cast<size_t>(k)], b = B[static_cast<size_t>(k)];
                    if (a < 1 || a > Ls || b < 1 || b > Ls)
                        continue;
                    int32_t v = from[b];
                    if (blend && a != b) {
                        // The mean of the two, a half to the even level.
                        const int32_t sum = from[a] + from[b];
                        v = sum / 2;
                        if (sum % 2 != 0 && v % 2 != 0)
                            ++v;
                    }
                    to[k] = static_cast<uint8_t>(v);
                }
            }
        }
        e = e + r;
    }
    State.Change = true;
    RedrawGrid();
    Notify(Events.ShowClipFrame);
    return true;
}
