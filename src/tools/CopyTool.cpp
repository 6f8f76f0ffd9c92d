#include "tools/CopyTool.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "core/MainCanvasObjects.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"

namespace {

constexpr int32_t kCrossArm = 80;            // half the guide cross, in units
constexpr int32_t kCrossColor = 65280;       // pure green
constexpr int32_t kBaseLineColor = 16777215; // white
constexpr int32_t kBaseLineDash = 2;

const char* const kGuideNames[] = {"CopyLine1", "CopyLine2", "CopyLine3"};

// Repainting off and (optionally) CoordMode 3 while the tool works; the
// canvas as it was, refreshed, on every way out. Nested holds leave
// repainting off until the outer one ends.
class CanvasHold {
public:
    CanvasHold(Canvas* c, bool twips) : c_(c), mode_(c->CoordMode()), redraw_(c->Redraw())
    {
        c_->SetRedraw(false);
        if (twips)
            c_->SetCoordMode(3);
    }
    ~CanvasHold()
    {
        if (!c_)
            return;
        c_->SetCoordMode(mode_);
        c_->SetRedraw(redraw_);
        c_->Refresh();
    }
    CanvasHold(const CanvasHold&) = delete;
    CanvasHold& operator=(const CanvasHold&) = delete;

    void UseTwips()
    {
        if (c_)
            c_->SetCoordMode(3);
    }

private:
    QPointer<Canvas> c_;
    int32_t mode_;
    bool redraw_;
};

// One undo step around a copy step, and the copy-mode flag held on so that
// the main window leaves the copies alone.
class StepBracket {
public:
    explicit StepBracket(Canvas* c) : c_(c), copyMode_(Tools().IsCopyMode)
    {
        c_->BeginUndoStep();
        Tools().IsCopyMode = true;
    }
    ~StepBracket()
    {
        Release();
        if (c_)
            c_->EndUndoStep();
    }
    StepBracket(const StepBracket&) = delete;
    StepBracket& operator=(const StepBracket&) = delete;
    // The copy-mode flag back as it was (before the guides are redrawn).
    void Release()
    {
        if (released_)
            return;
        released_ = true;
        Tools().IsCopyMode = copyMode_;
    }

private:
    QPointer<Canvas> c_;
    bool copyMode_;
    bool released_ = false;
};

void Warn(const QString& text)
{
    MsgBox(text, Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
}

// All three guide lines, or none when one is missing.
bool FindGuides(const Shapes& shapes, Shape (&lines)[3])
{
    for (int i = 0; i < 3; ++i) {
        lines[i] = shapes.Item(QString::fromLatin1(kGuideNames[i]));
        if (!lines[i].IsValid())
            return false;
    }
    return true;
}

// The selected elements in selection order, the guides left out (a select
// all in copy mode takes them too): they are never copied or numbered.
std::vector<int32_t> SelectedElements()
{
    std::vector<int32_t> ids;
    const ShapeRange selected = CanvasSelection().ShapeRange();
    for (int i = 1; i <= selected.Count(); ++i) {
        const Shape s = selected.Item(i);
        if (s.IsValid() && !zlToolsClass::IsCopyGuide(s.Name()))
            ids.push_back(s.ID());
    }
    return ids;
}

bool FitsCross(int32_t v)
{
    return v >= std::numeric_limits<int32_t>::min() + kCrossArm && v <= std::numeric_limits<int32_t>::max() - kCrossArm;
}

} // namespace

void CopyTool::ShowCopyPoint(int32_t X, int32_t Y, bool IsReload, int Shift)
{
    zlToolsClass& tools = Tools();
    if (!tools.IsCopyMode)
        return;
    Canvas* c = CanvasControl();
    if (!c)
        return;
    if (c->EditMode() != 6) {
        tools.IsStartCopyTools(false);
        return;
    }
    if (IsReload) {
        X = tools.ToolState.LastX;
        Y = tools.ToolState.LastY;
    }
    const std::vector<int32_t> selected = SelectedElements();
    if (selected.empty())
        return;

    CanvasHold hold(c, false);
    if (Shift != 0)
        zlDrawClass::LimitMouseForShift(tools.AnchorX, tools.AnchorY, X, Y);
    if (!FitsCross(X) || !FitsCross(Y))
        return;
    tools.ToolState.LastX = X;
    tools.ToolState.LastY = Y;
    hold.UseTwips();
    if (const std::optional<ShapeBox> box = ShapeBox::Resolved(c->Page().Shapes().ItemByID(selected.front())))
        zlDrawClass::GetStratPoint(*box, tools.AnchorX, tools.AnchorY, tools.StartP);

    const Shapes shapes = c->Page().Shapes();
    Shape lines[3];
    if (!FindGuides(shapes, lines)) {
        // Whatever is left of an earlier set goes, so that each name stays
        // one line.
        for (const char* name : kGuideNames)
            for (int left = shapes.Count(); left > 0; --left) {
                const Shape s = shapes.Item(QString::fromLatin1(name));
                if (!s.IsValid())
                    break;
                s.Delete();
            }
        Draw().InsertLine(c, X - kCrossArm, Y, X + kCrossArm, Y, QStringLiteral("CopyLine1"), kCrossColor, 0, 0);
        Draw().InsertLine(c, X, Y - kCrossArm, X, Y + kCrossArm, QStringLiteral("CopyLine2"), kCrossColor, 0, 0);
        Draw().InsertLine(c, tools.AnchorX, tools.AnchorY, X, Y, QStringLiteral("CopyLine3"), kBaseLineColor,
                          kBaseLineDash, 0);
        return;
    }
    lines[0].SetX1(X - kCrossArm);
    lines[0].SetX2(X + kCrossArm);
    lines[0].SetY1(Y);
    lines[0].SetY2(Y);
    lines[1].SetY1(Y - kCrossArm);
    lines[1].SetY2(Y + kCrossArm);
    lines[1].SetX1(X);
    lines[1].SetX2(X);
    lines[2].SetX1(tools.AnchorX);
    lines[2].SetY1(tools.AnchorY);
    lines[2].SetX2(X);
    lines[2].SetY2(Y);
}

CopyTool::Outcome CopyTool::StartAutoCopy(int32_t cType, const CopySettings& settings)
{
    zlToolsClass& tools = Tools();
    Canvas* c = CanvasControl();
    if (!c || cType < 0 || cType > 3)
        return Outcome::Refused;
    const std::vector<int32_t> selected = SelectedElements();
    if (selected.empty()) {
        tools.IsStartCopyTools(false);
        if (cType != 3)
            Warn(NoSelectionText());
        return Outcome::NoSelection;
    }

    CanvasHold hold(c, false);
    const double s = LeadingNumber(settings.CopySpace);

    // The centre, the move and the turn, before anything changes.
    int32_t cx = 0, cy = 0, dx = 0, dy = 0, angle = 0;
    float r = 0.0f;
    if (cType != 3) {
        if (c->EditMode() != 6) {
            tools.IsStartCopyTools(true);
            Warn(NoCentreText());
            return Outcome::NoCentre;
        }
        hold.UseTwips();
        const Shapes shapes = c->Page().Shapes();
        const Shape line1 = shapes.Item(QStringLiteral("CopyLine1"));
        const Shape line2 = shapes.Item(QStringLiteral("CopyLine2"));
        const std::optional<int32_t> x = TryRoundHalfEven(CanvasUnits::Resolve(line2.X1()));
        const std::optional<int32_t> y = TryRoundHalfEven(CanvasUnits::Resolve(line1.Y1()));
        if (!line1.IsValid() || !line2.IsValid() || !x || !y) {
            Warn(NoCentreText());
            return Outcome::NoCentre;
        }
        cx = *x;
        cy = *y;
    }
    if (cType == 0) {
        const double ax = static_cast<double>(cx) - tools.AnchorX;
        const double ay = static_cast<double>(cy) - tools.AnchorY;
        const double d = std::sqrt(ax * ax + ay * ay);
        if (d == 0.0) {
            Warn(AnchorOnCentreText());
            return Outcome::Refused;
        }
        r = static_cast<float>(s * 10.0 / d);
        if (r > 1.0f)
            return Outcome::PastCentre;
        const std::optional<int32_t> mx = TryRoundHalfEven(static_cast<double>(r) * ax);
        const std::optional<int32_t> my = TryRoundHalfEven(static_cast<double>(r) * ay);
        if (!mx || !my) {
            Warn(OutOfRangeText());
            return Outcome::Refused;
        }
        dx = *mx;
        dy = *my;
    } else if (cType == 1 || cType == 2) {
        const std::optional<int32_t> a = TryRoundHalfEven(LeadingNumber(settings.CopyRoto));
        if (!a || *a == std::numeric_limits<int32_t>::min()) {
            Warn(OutOfRangeText());
            return Outcome::Refused;
        }
        angle = cType == 1 ? *a : -*a;
    } else if (settings.DBL) {
        // Proportional shrinking divides by the width and needs a step.
        if (!(s > 0.0)) {
            Warn(StepNotPositiveText());
            return Outcome::Refused;
        }
        for (int32_t id : selected)
            if (const std::optional<ShapeBox> box = ShapeBox::Resolved(c->Page().Shapes().ItemByID(id));
                box && box->Width == 0.0) {
                Warn(ZeroWidthText());
                return Outcome::Refused;
            }
    }
    if (cType == 3 && !std::isfinite(20.0 * s)) {
        Warn(OutOfRangeText());
        return Outcome::Refused;
    }

    StepBracket step(c);
    const Shapes shapes = c->Page().Shapes();
    std::vector<int32_t>& ids = tools.ToolState.CopyIds;
    ids = selected;

    if (!settings.IsOnlyMove) {
        zlGroupingClass& grouping = Grouping();
        for (int32_t id : ids)
            if (grouping.GetZuForID(id) == 0) {
                grouping.SetVacancyZuAsDefault();
                grouping.Add(id, grouping.Defzu, 1);
            }
        for (int32_t& id : ids) {
            const Shape source = shapes.ItemByID(id);
            if (!source.IsValid())
                continue;
            source.Select();
            c->Copy();
            if (!c->Paste()) {
                Warn(CopyFailedText());
                return Outcome::Refused;
            }
            // A handler of the new shape may have switched repainting on.
            c->SetRedraw(false);
            const Shape copy = CanvasSelection().ShapeRange().Item(1);
            if (!copy.IsValid()) {
                Warn(CopyFailedText());
                return Outcome::Refused;
            }
            grouping.Add(copy.ID(), grouping.GetZuForID(id), grouping.GetHaoForID(id) + 1);
            id = copy.ID();
        }
    }
    CanvasSelection().Clear();
    for (int32_t id : ids)
        shapes.ItemByID(id).AddToSelection();

    const ShapeRange moved = CanvasSelection().ShapeRange();
    if (cType == 0)
        moved.Move(dx, dy);
    else if (cType == 1 || cType == 2)
        moved.RotateAbout(angle, cx, cy);

    // Turned copies keep their size: only a step toward the centre
    // (r above 0) has a size to shrink, and sizes are not rounded afresh
    // at every turn.
    if (settings.StepReduce && cType != 3 && r != 0.0f) {
        // The size shrinks with the distance to the centre. Mirrored
        // elements have a negative width or height: their size is the
        // magnitude, their corner order stays.
        const double keep = static_cast<double>(1.0f - r);
        for (int i = 1; i <= moved.Count(); ++i) {
            const Shape e = moved.Item(i);
            const std::optional<ShapeBox> box = ShapeBox::Resolved(e);
            if (!box)
                continue;
            std::optional<int32_t> w = TryRoundHalfEven(std::abs(box->Width) * keep);
            std::optional<int32_t> h = TryRoundHalfEven(std::abs(box->Height) * keep);
            if (w && h)
                zlDrawClass::ChangeShapeSizeForCenter(e, box, *w, *h);
        }
    }

    if (cType == 3) {
        const double cut = 20.0 * s;
        for (int i = 1; i <= moved.Count(); ++i) {
            const Shape e = moved.Item(i);
            const std::optional<ShapeBox> box = ShapeBox::Resolved(e);
            if (!box)
                continue;
            const double W = std::abs(box->Width);
            const double H = std::abs(box->Height);
            if (cut > W || cut > H) {
                // Too small to lose the step on every side: a copy is
                // dropped, from the group model too; the user's own element
                // (move only) stays as it is. The step ends here.
                if (!settings.IsOnlyMove) {
                    Grouping().Delete(e.ID());
                    e.Delete();
                }
                break;
            }
            const std::optional<int32_t> w = TryRoundHalfEven(W - cut);
            const std::optional<int32_t> h = TryRoundHalfEven(settings.DBL ? H * (W - cut) / W : H - cut);
            if (w && h) {
                int32_t nw = *w, nh = *h;
                zlDrawClass::ChangeShapeSizeForCenter(e, box, nw, nh);
            }
        }
    }

    step.Release();
    ShowCopyPoint(0, 0, true, 0);
    return Outcome::Made;
}

void InstallCopyToolHooks()
{
    zlToolsClass::ShowCopyPointHook.Set(
        [](int32_t X, int32_t Y, bool IsReload, int Shift) { CopyTool::ShowCopyPoint(X, Y, IsReload, Shift); });
}
