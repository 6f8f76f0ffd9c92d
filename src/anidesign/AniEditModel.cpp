/*
 * The effect editor's model keeps the window's control values and moves edit parameters between
 * the current segment, the shared style state and the generated clip. Activate fills the state
 * from the segment, shows the parameter blocks in the controls and generates a first clip. After
 * that, every control event stores its new value and calls ReadEditControls, which copies the
 * boxes into the block of the channel being edited and regenerates. Applying writes the blocks
 * back into the segment and main data, and Unload then handles a segment left with no frames. The
 * preview runs through AniEditPreview, built on the given clock and renderer, and reports each
 * shown frame to PreviewFrame.
 */
#include "anidesign/AniEditModel.h"

#include <algorithm>
#include <climits>

#include "anidesign/AniEditFlags.h"
#include "anidesign/AniEditPlayRenderer.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "canvas/FillFormat.h"
#include "canvas/LineFormat.h"
#include "canvas/Shape.h"
#include "canvas/Shapes.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/AniStyleRecord.h"
#include "core/AniTypeCodes.h"
#include "core/ClipPlane.h"
#include "core/GroupTypes.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "foundation/Numeric.h"
#include "player/EditPlayState.h"
#include "player/EditPreviewFlag.h"
#include "player/QtPlayerClock.h"

namespace {

// The lists' texts; empty for an entry the table does not have.
QString NameAt(const DynArray<QString>& table, int32_t i)
{
    // Gives an empty text both for an undimensioned table and for an index outside it, so the list
    // builders below skip such entries.
    return table.IsDimensioned() && table.InRange(i) ? table(i) : QString();
}

// Timing defaults that a fresh block gets when it is first edited.
constexpr int32_t kDefaultPhase = 3;
constexpr int32_t kDefaultWidth = 3;
constexpr int32_t kDefaultCount = 10;
constexpr int32_t kDefaultSpacing = 5;
constexpr int32_t kDefaultOn = 5;
constexpr int32_t kDefaultOff = 5;
// The levels a gradient gets when it is chosen over no levels, and the
// levels that replace 0 when a segment is loaded.
constexpr int32_t kDefaultLevels = 8;
// Arrows of box 1 in phase mode, of box 5 for the stacking colour.
constexpr ArrowRange kPhaseArrows{-50, 50};
constexpr ArrowRange kStackColourArrows{1, 3};
// The editor stands this far (twips) above the bottom of the main window.
constexpr double kPlacementMargin = 50;

// AniType .. OffPeriod, the ten parameters the editor edits.
void CopyParameters(const AniEditPara& from, AniEditPara& to)
{
    to.AniType = from.AniType;
    to.GradientType = from.GradientType;
    to.GradientLevels = from.GradientLevels;
    to.LoopStart = from.LoopStart;
    to.LoopWidth = from.LoopWidth;
    to.LoopCount = from.LoopCount;
    to.LoopSpacing = from.LoopSpacing;
    to.StackCount = from.StackCount;
    to.OnPeriod = from.OnPeriod;
    to.OffPeriod = from.OffPeriod;
}

int32_t Saturate(int64_t v)
{
    // Clamps to the int32 range, so negating INT32_MIN gives INT32_MAX instead of overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The style record keeps switches as -1 for on and 0 for off.
int16_t Flag(bool on) { return on ? -1 : 0; }

AniEditPara& Block(int32_t channel)
{
    // A channel read from combo text outside 0..3 selects block 0 or 3 instead of indexing past
    // the table; for example, 7 selects 3.
    return EditParaTable()[std::clamp(channel, 0, 3)];
}

} // namespace

AniEditModel::AniEditModel()
    : AniEditModel(std::make_unique<QtPlayerClock>(), std::make_unique<AniEditPlayRenderer>())
{
}

// preview_ is given *clock_ and *renderer_, so both must already hold their objects when it is
// built.
AniEditModel::AniEditModel(std::unique_ptr<PlayerClock> clock, std::unique_ptr<EditPreviewRenderer> renderer)
    : clock_(std::move(clock))
    , renderer_(std::move(renderer))
    , preview_(std::make_unique<AniEditPreview>(*clock_, *renderer_))
{
    // With no PicPlay hook set, the preview gets no surface.
    preview_->Surface = [this]() -> PictureSurface* { return Workspace.PicPlay ? Workspace.PicPlay() : nullptr; };
    preview_->FrameShown = [this](int32_t f) { PreviewFrame(f); };
}

AniEditModel::~AniEditModel() = default;

// ---------------------------------------------------------------- the window's life

void AniEditModel::Load()
{
    // Resets every control. The custom button is enabled only when a ShowAniCustom hook is set,
    // and loaded_ lets Unload run once per Load.
    Controls = AniEditControls{};
    Controls.CmdCustomEnabled = static_cast<bool>(Workspace.ShowAniCustom);
    loaded_ = true;
    AniTypes().GetCl_Cu();
    renderer_->MakeHdc();
}

void AniEditModel::Activate()
{
    // The loaded flag stays false while the controls are filled, so change events raised meanwhile
    // return early from ReadEditControls; it is set only once the preview has started.
    AniEditLoaded() = false;
    InitEditState();
    AniLoadEditParaFromMainData();
    ShowEditParams();
    GenerateClip();
    PreviewRunning() = true;
    preview_->Start();
    AniEditLoaded() = true;
    AniTypes().GetCl_Cu();
}

void AniEditModel::Unload()
{
    // A second Unload without a new Load does nothing; RestAni and the command handlers both reach
    // it.
    if (!loaded_)
        return;
    loaded_ = false;
    StopPreview();
    // A segment left with zero frames is deleted if it was just added; otherwise it is renamed to
    // the encoded empty-frame name, and the change flag is set only when the name actually
    // changes.
    if (CurrentZu() != 0 && CurrentAniId() != 0) {
        AniRecord* s = zlAniTypeClass::CurrentSegment();
        if (s && s->ZhenCount == 0) {
            if (IsAdd) {
                AniDesign().DelAni(CurrentZu(), CurrentAniPos());
            } else {
                const QByteArray empty = Cp936::Encode(QStringLiteral("空帧"));
                if (s->Name != empty) {
                    s->Name = empty;
                    AniDesign().isChange = true;
                }
            }
        }
    }
    if (Workspace.LoadZuAndAniData)
        Workspace.LoadZuAndAniData();
    IsAdd = false;
}

void AniEditModel::InitEditState()
{
    AniStyleRecord& st = AniEditState();
    const int32_t zu = CurrentZu();
    // With no valid group, lamps is 0, so the loop below never dereferences g and ZuType becomes
    // 0.
    const ZuRecord* g = zu >= 1 && MainData().Groups.InRange(zu) ? &MainData().Groups(zu) : nullptr;
    const int32_t lamps = g && g->LampNumbers.IsDimensioned() ? std::max(0, g->LampNumbers.UBound()) : 0;
    st.ClipLampCount = lamps;
    st.ZuType = g ? g->ZuType : 0;

    // Lamps and elements are filled from 1; index 0 of both arrays is dimensioned but left
    // untouched.
    st.ElementShapes.ReDim(0, lamps);
    for (int32_t i = 1; i <= lamps; ++i) {
        DynArray<int32_t> ids;
        const int32_t n = Grouping().GetIdForHao(zu, g->LampNumbers(i), ids);
        DynArray<ElementShape>& items = st.ElementShapes(i).Items;
        items.ReDim(0, n);
        for (int32_t j = 1; j <= n; ++j) {
            ElementShape& e = items(j);
            e.ID = ids(j);
            // An element the group model lists and the drawing lacks keeps
            // colour 0 and is not hidden.
            const Shape shape = CanvasShapes().ItemByID(e.ID);
            if (!shape.IsValid())
                continue;
            e.LineColor = shape.Line().Color();
            e.FillColor = shape.Fill().Color();
            e.Hidden = Flag(shape.Hidden());
        }
    }

    // An RGB group starts on channel entry 1 and any other group on entry 0; the edited channel is
    // the leading number of that entry's text.
    const bool rgb = IsRGBGroup(st.ZuType);
    st.IsRGB = Flag(rgb);
    Controls.CmbParaRGB = NameAt(ParaChannelNames(), rgb ? 1 : 0);
    st.EditChannel = LeadingInt(Controls.CmbParaRGB);
    Controls.CmbParaRGBEnabled = rgb;
    Controls.ChkRGBEnabled = rgb;
    st.PreviewRed = Flag(Controls.ChkRGB[0]);
    st.PreviewGreen = Flag(Controls.ChkRGB[1]);
    st.PreviewBlue = Flag(Controls.ChkRGB[2]);

    // There is one plane for a plain group and four for an RGB group; every plane gets levels for
    // lamps 0..lamps.
    ClipPlanes().ReDim(0, rgb ? 3 : 0);
    for (ClipPlane& p : ClipPlanes().Storage())
        p.Levels.ReDim(0, lamps, 0, 0);
}

void AniEditModel::AniLoadEditParaFromMainData()
{
    AniRecord* s = zlAniTypeClass::CurrentSegment();
    if (!s)
        return;
    AniStyleRecord& st = AniEditState();
    st.RGBInPhase = s->RGBInPhase;
    // Zeros are replaced in the segment itself, not only in the copy: each zero timing field
    // becomes 1 and zero levels become 8. ApplyDefaultsIfFresh later treats a block whose count
    // and spacing are both 1 as fresh.
    for (int b = 0; b < 4; ++b) {
        AniEditPara& p = s->Para[b];
        for (int32_t* v : {&p.LoopWidth, &p.LoopCount, &p.LoopSpacing, &p.StackCount, &p.OnPeriod, &p.OffPeriod})
            if (*v == 0)
                *v = 1;
        if (p.GradientLevels == 0)
            p.GradientLevels = kDefaultLevels;
        CopyParameters(p, st.EditParaTable[b]);
    }
}

// ---------------------------------------------------------------- controls

int32_t AniEditModel::Box(int box) const
{
    // Boxes are numbered 1..7 and map to TxtXH[0..6]; callers pass constants or numbers checked
    // against that range.
    return LeadingInt(Controls.TxtXH[static_cast<size_t>(box - 1)]);
}

void AniEditModel::SetBox(int box, int32_t value)
{
    Controls.TxtXH[static_cast<size_t>(box - 1)] = QString::number(value);
}

void AniEditModel::ShowEditParams()
{
    AniStyleRecord& st = AniEditState();
    st.EditChannel = LeadingInt(Controls.CmbParaRGB);
    Controls.ChkRGBinPhase = st.RGBInPhase != 0;
    const AniEditPara& p = Block(st.EditChannel);
    Controls.CmbAniType = NameAt(AniTypeNames(), p.AniType);
    Controls.CmbGrType = NameAt(GradientTypeNames(), p.GradientType);
    EnableParamBoxes(p.AniType);
    // In phase mode box 1 shows the spread that ReadEditControls split across blocks 1..3. With
    // d=4 the starts are 0,4,8 and green's 4 is shown. With d=-4 they are 8,4,0; blue is below
    // green, so -4 is shown and the arrows may go down to -50.
    if (st.EditChannel != 0 && st.RGBInPhase) {
        const int32_t green = st.EditParaTable[2].LoopStart;
        if (st.EditParaTable[3].LoopStart < green) {
            Controls.UpDown1[0].Min = kPhaseArrows.Min;
            SetBox(1, Saturate(-int64_t{green}));
        } else {
            SetBox(1, green);
        }
    } else {
        SetBox(1, p.LoopStart);
    }
    SetBox(2, p.LoopWidth);
    SetBox(3, p.LoopCount);
    SetBox(4, p.LoopSpacing);
    SetBox(5, p.StackCount);
    SetBox(6, p.OnPeriod);
    SetBox(7, p.OffPeriod);
    Controls.TxtGrLevel = QString::number(p.GradientLevels);
}

void AniEditModel::EnableParamBoxes(int32_t t)
{
    // Every box starts disabled. A type code outside all the ranges below leaves all seven
    // disabled and the labels unchanged.
    std::array<bool, 7> on{};
    auto enable = [&on](std::initializer_list<int> boxes) {
        for (int b : boxes)
            on[static_cast<size_t>(b - 1)] = true;
    };
    if (t == kAniTypeAlwaysDark) {
        enable({7});
    } else if (t == kAniTypeAlwaysOn) {
        enable({6});
    } else if (t == kAniTypeFlash) {
        enable({1, 2, 6, 7});
        Controls.LabWidth = QStringLiteral("循环次数");
    } else if (t >= kAniTypeFlowForward && t <= kAniTypeFlowExpand) {
        enable({1, 2, 3, 4});
        Controls.LabWidth = QStringLiteral("循环宽度");
    } else if (t >= kAniTypeStackForward && t <= kAniTypeStackExpand) {
        enable({1, 2, 3, 4, 5});
        Controls.LabWidth = QStringLiteral("循环宽度");
        Controls.LabOption = QStringLiteral("堆积颜色");
        // Replaces box 5's whole arrow range, both minimum and maximum.
        Controls.UpDown1[4] = kStackColourArrows;
    } else if (t >= kAniTypeSwell && t <= kAniTypeStepReverse + 1) {
        // Codes 13..24: the swell and push families.
        enable({1, 2, 3});
        Controls.LabWidth = QStringLiteral("循环次数");
    }
    Controls.BoxEnabled = on;
}

void AniEditModel::ReadEditControls()
{
    if (!AniEditLoaded())
        return;
    AniStyleRecord& st = AniEditState();
    st.PreviewRed = Flag(Controls.ChkRGB[0]);
    st.PreviewGreen = Flag(Controls.ChkRGB[1]);
    st.PreviewBlue = Flag(Controls.ChkRGB[2]);
    st.EditChannel = LeadingInt(Controls.CmbParaRGB);
    st.RGBInPhase = Flag(Controls.ChkRGBinPhase);

    AniEditPara& p = Block(st.EditChannel);
    // This runs before the boxes are read, so a fresh block gets the default box values. For
    // example, a block loaded as all 1s leaves with width 3, count 10, spacing 5, on 5 and off 5.
    ApplyDefaultsIfFresh(st.EditChannel);
    p.GradientType = LeadingInt(Controls.CmbGrType);
    p.AniType = LeadingInt(Controls.CmbAniType);
    p.GradientLevels = LeadingInt(Controls.TxtGrLevel);
    const bool phase = st.EditChannel != 0 && Controls.ChkRGBinPhase;
    if (!phase)
        p.LoopStart = Box(1);
    p.LoopWidth = Box(2);
    p.LoopCount = Box(3);
    // With a gradient, spacing is raised to at least the level count; for example, levels 8 and
    // box 4 at 5 make box 4 show 8.
    if (p.GradientType != 0 && Box(4) < p.GradientLevels)
        SetBox(4, p.GradientLevels);
    p.LoopSpacing = Box(4);
    p.StackCount = Box(5);
    p.OnPeriod = Box(6);
    p.OffPeriod = Box(7);

    // Box 1 holds the spread d between colours. Blocks 1..3 get starts 0,d,2d when d≥0 and
    // -2d,-d,0 when d<0, and the remaining boxes are copied to all three alike.
    if (phase) {
        Controls.UpDown1[0] = kPhaseArrows;
        Controls.LabTop = QStringLiteral("三色相差");
        const int64_t d = Box(1);
        for (int32_t k = 1; k <= 3; ++k) {
            AniEditPara& q = st.EditParaTable[k];
            q.LoopStart = Saturate(d >= 0 ? d * (k - 1) : -d * (3 - k));
            q.LoopWidth = Box(2);
            q.LoopCount = Box(3);
            q.LoopSpacing = Box(4);
            q.StackCount = Box(5);
            q.OnPeriod = Box(6);
            q.OffPeriod = Box(7);
            q.GradientLevels = LeadingInt(Controls.TxtGrLevel);
            ApplyDefaultsIfFresh(k);
        }
    } else {
        Controls.LabTop = QStringLiteral("循环起点");
    }
    GenerateClip();
}

void AniEditModel::ApplyDefaultsIfFresh(int32_t b)
{
    const AniEditPara& p = Block(b);
    // A block is fresh only when both count and spacing are 1. Box 1 is reset only in phase mode,
    // and box 5 is never reset.
    if (p.LoopCount != 1 || p.LoopSpacing != 1)
        return;
    if (AniEditState().RGBInPhase)
        SetBox(1, kDefaultPhase);
    SetBox(2, kDefaultWidth);
    SetBox(3, kDefaultCount);
    SetBox(4, kDefaultSpacing);
    SetBox(6, kDefaultOn);
    SetBox(7, kDefaultOff);
}

// ---------------------------------------------------------------- generating and writing

void AniEditModel::GenerateClip()
{
    AniTypes().GetCl_Cu();
    // Box enabling follows the type in the combo, not the stored block.
    EnableParamBoxes(LeadingInt(Controls.CmbAniType));
    AniTypes().GenerateAll();
    const int32_t frames = ClipFrameCount();
    Controls.ProBarAniPreMin = 0;
    // With zero frames the bar's maximum is 1, so its range never collapses to 0..0.
    Controls.ProBarAniPreMax = frames == 0 ? 1 : frames;
    Controls.LabUserZhen = QStringLiteral("共使用: %1 帧").arg(frames);
    EditParaChanged() = true;
    preview_->ParamsChanged();
}

void AniEditModel::WriteParamsToClip()
{
    AniRecord* s = zlAniTypeClass::CurrentSegment();
    if (!s)
        return;
    const AniStyleRecord& st = AniEditState();
    // The frame count comes from the last generation, so GenerateClip should run before this for
    // the count to match the blocks.
    s->ZhenCount = st.ClipFrameCount;
    s->RGBInPhase = st.RGBInPhase;
    for (int b = 0; b < 4; ++b)
        CopyParameters(st.EditParaTable[b], s->Para[b]);
}

void AniEditModel::ApplicAni()
{
    // The parameters reach the segment before the clip is converted and written to main data. The
    // change flag is set only for a clip with frames.
    WriteParamsToClip();
    AniTypes().AniConverTempToTureColor();
    AniTypes().AniTempWriteToMainData(true);
    const AniRecord* s = zlAniTypeClass::CurrentSegment();
    if (s && s->ZhenCount != 0)
        AniDesign().isChange = true;
}

void AniEditModel::CmdApplyClick()
{
    // IsAdd is cleared before Unload, so a just-added segment that generated no frames is renamed
    // rather than deleted.
    WriteParamsToClip();
    GenerateClip();
    IsAdd = false;
    ApplicAni();
    Unload();
    AniDesign().SetChange();
}

bool AniEditModel::CmdCustomClick()
{
    // Without the hook nothing is written and the window stays open.
    if (!Workspace.ShowAniCustom)
        return false;
    WriteParamsToClip();
    GenerateClip();
    ApplicAni();
    AniTypes().AniMaindataWriteToTempdata();
    // The clip editor plays its own preview in the same picture.
    StopPreview();
    Workspace.ShowAniCustom();
    AniDesign().SetChange();
    Unload();
    return true;
}

void AniEditModel::RestAni()
{
    // Runs the whole window life without user input: it loads, activates and generates, then
    // applies and unloads, and Unload also stops the preview that Activate started.
    Load();
    Controls.ChkPreview = false;
    Activate();
    GenerateClip();
    ApplicAni();
    Unload();
}

// ---------------------------------------------------------------- events

void AniEditModel::CmbAniTypeClick(const QString& text)
{
    Controls.CmbAniType = text;
    ReadEditControls();
}

void AniEditModel::CmbParaRGBClick(const QString& text)
{
    Controls.CmbParaRGB = text;
    ShowEditParams();
}

void AniEditModel::CmbGrTypeClick(const QString& text)
{
    Controls.CmbGrType = text;
    // Choosing a gradient while the levels are 1 or less sets them to 8 before the controls are
    // read.
    if (LeadingInt(text) != 0 && LeadingInt(Controls.TxtGrLevel) <= 1)
        Controls.TxtGrLevel = QString::number(kDefaultLevels);
    ReadEditControls();
}

void AniEditModel::ChkRGBinPhaseClick(bool ticked)
{
    Controls.ChkRGBinPhase = ticked;
    ReadEditControls();
}

void AniEditModel::TxtXHLostFocus(int box, const QString& text)
{
    // Boxes outside 1..7 are ignored, which keeps the TxtXH index in bounds.
    if (box < 1 || box > 7)
        return;
    Controls.TxtXH[static_cast<size_t>(box - 1)] = text;
    ReadEditControls();
}

void AniEditModel::UpDown1Change(int box, int32_t value)
{
    if (box < 1 || box > 7)
        return;
    SetBox(box, value);
    ReadEditControls();
}

void AniEditModel::UpDnGrLevelChange(int32_t value)
{
    Controls.TxtGrLevel = QString::number(value);
    ReadEditControls();
}

void AniEditModel::ChkPreviewMouseUp(bool ticked)
{
    if (ticked)
        StartPreview();
    else
        StopPreview();
}

void AniEditModel::ChkRGBMouseUp(int index, bool ticked)
{
    if (index < 1 || index > 3)
        return;
    Controls.ChkRGB[static_cast<size_t>(index - 1)] = ticked;
    // Each unticked colour is zeroed in every play state with id 1 or more, not only the colour
    // just changed.
    for (auto& [id, state] : EditPlayTemp()) {
        if (id < 1)
            continue;
        if (!Controls.ChkRGB[0])
            state.ChannelRed = 0;
        if (!Controls.ChkRGB[1])
            state.ChannelGreen = 0;
        if (!Controls.ChkRGB[2])
            state.ChannelBlue = 0;
    }
    ReadEditControls();
}

// ---------------------------------------------------------------- preview

void AniEditModel::StartPreview()
{
    Controls.ChkPreview = true;
    PreviewRunning() = true;
    preview_->Start();
}

void AniEditModel::StopPreview()
{
    Controls.ChkPreview = false;
    PreviewRunning() = false;
    preview_->Stop();
}

void AniEditModel::PreviewFrame(int32_t f)
{
    Controls.ProBarAniPre = f;
    Controls.LabPlayZhen = QStringLiteral("第 %1 帧").arg(f);
    if (PreviewFrameShown)
        PreviewFrameShown();
}

// ---------------------------------------------------------------- lists and placement

QStringList AniEditModel::AniTypeList()
{
    QStringList list;
    // Codes 1..98 that have no name are skipped, so a position in this list need not equal a type
    // code.
    for (int32_t i = 1; i <= 98; ++i)
        if (const QString name = NameAt(AniTypeNames(), i); !name.isEmpty())
            list << name;
    return list;
}

QStringList AniEditModel::GrTypeList()
{
    QStringList list;
    const DynArray<QString>& t = GradientTypeNames();
    if (!t.IsDimensioned())
        return list;
    for (int32_t i = 0; i <= t.UBound(); ++i)
        if (const QString name = NameAt(t, i); !name.isEmpty())
            list << name;
    return list;
}

QStringList AniEditModel::ParaRGBList(bool isRGB)
{
    QStringList list;
    // An RGB group lists channel names 1..3; any other group lists only name 0.
    for (int32_t i = isRGB ? 1 : 0; i <= (isRGB ? 3 : 0); ++i)
        if (const QString name = NameAt(ParaChannelNames(), i); !name.isEmpty())
            list << name;
    return list;
}

QPointF AniEditModel::Placement(const QRectF& mainWindow, const QSizeF& own)
{
    // Centres the editor horizontally and sets its bottom 50 twips above the main window's bottom.
    // For example, a main window 1000 wide and 800 tall at the origin with an editor of 400×200
    // gives (300, 550).
    return {mainWindow.left() + (mainWindow.width() - own.width()) / 2,
            mainWindow.top() + mainWindow.height() - own.height() - kPlacementMargin};
}

void InstallAniEditHooks()
{
    // Lets other code reach the segment-loading step through the hook.
    AniLoadEditParaFromMainDataHook.Set(&AniEditModel::AniLoadEditParaFromMainData);
}
