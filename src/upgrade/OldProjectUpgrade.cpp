#include "upgrade/OldProjectUpgrade.h"

#include <QByteArray>
#include <QObject>
#include <algorithm>
#include <exception>
#include <utility>

#include "animation/zlAniTypeClass.h"
#include "canvas/Canvas.h"
#include "core/AniCursor.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "upgrade/OldProjectConverter.h"

namespace {

const QString kProgressText = QStringLiteral("正升级旧版本数据,请稍候...");

// The progress window's value, held at or below its maximum: a group that is
// not enabled is not counted for the maximum but its segments in use are
// re-expressed all the same.
class UpgradeProgress {
public:
    explicit UpgradeProgress(int32_t segments)
        : max_(static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{3} * segments + 4)))
    {
        OldProjectUpgrade::ShowProgressHook(kProgressText, max_);
    }
    ~UpgradeProgress() { OldProjectUpgrade::HideProgressHook(); }
    UpgradeProgress(const UpgradeProgress&) = delete;
    UpgradeProgress& operator=(const UpgradeProgress&) = delete;

    void Set(int32_t value)
    {
        value_ = std::min(value, max_);
        OldProjectUpgrade::ProgressValueHook(value_);
    }
    void Step() { Set(value_ < max_ ? value_ + 1 : max_); }

private:
    int32_t max_;
    int32_t value_ = 0;
};

// Every segment in use (InUse True) of every group, stored colours through
// the planes, the gradient envelope and back, for the lamps the group model
// now counts.
void ReExpressSegments(UpgradeProgress& progress)
{
    zlAniTypeClass& types = AniTypes();
    for (int32_t g = 1; g <= kMaxZu; ++g) {
        const DynArray<AniRecord>& segments = MainData().Groups(g).AniRecords;
        for (int32_t s = 1; s <= segments.UBound(); ++s) {
            if (!segments.InRange(s) || segments(s).InUse != -1)
                continue;
            CurrentZu() = g;
            CurrentAniId() = s;
            CurrentAniPos() = segments(s).AniPos;
            types.AniMaindataWriteToTempdata();
            progress.Step();
            types.AniConverTempToTureColor();
            progress.Step();
            types.AniTempWriteToMainData(true);
            progress.Step();
        }
    }
}

} // namespace

int32_t OldProjectUpgrade::Run(const QString& path)
{
    Canvas* canvas = CanvasControl();
    if (!canvas)
        return 0;
    // The drawing first, the opened file itself, whole: into a scratch
    // canvas, so that a side file that fails after it leaves the main canvas
    // as it was. Its read error is raised as the main canvas's, which the
    // main window reports before the reader's own message.
    QByteArray drawing;
    {
        Canvas scratch;
        QObject::connect(&scratch, &Canvas::DocumentReadError, canvas, &Canvas::DocumentReadError);
        if (!scratch.LoadDocument(path) || !scratch.SaveDocumentBytes(drawing))
            return 0;
    }

    // The side file, read and converted apart from the open project.
    OldMainData old;
    if (!OldMainData::ReadFile(OldMainData::SideFilePath(path), old))
        return 0;
    MainDataRecord converted;
    try {
        converted = OldProjectConverter::Convert(old, MainData());
    } catch (const std::exception&) {
        return 0;
    }
    if (!canvas->LoadDocumentBytes(drawing))
        return 0;

    MainDataRecord before = std::move(MainData());
    try {
        UpgradeProgress progress(OldProjectConverter::CountSegmentsInUse(old));
        old = OldMainData{};
        progress.Set(1);
        MainData() = std::move(converted);
        progress.Set(2);
        Grouping().ReMakNameTab(CanvasShapes());
        progress.Set(3);
        ReExpressSegments(progress);
    } catch (const std::exception&) {
        // Out of memory on the way: the project stays as it was.
        MainData() = std::move(before);
        return 0;
    }
    canvas->Refresh();
    return 1;
}

void OldProjectUpgrade::Install()
{
    zlFilesClass::UpgradeOldProjectHook.Set([](const QString& path) { return Run(path); });
}
