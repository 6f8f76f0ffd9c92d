/*
 * Switches the copy tool on and off on the main canvas, keeping the guide centre in ToolState
 * between the two. It also tests guide names, checks that a shape ID still exists and measures a
 * distance with arithmetic that cannot overflow.
 */
#include "core/zlToolsClass.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/MainCanvasObjects.h"
#include "foundation/Numeric.h"

void zlToolsClass::IsStartCopyTools(bool IsStart)
{
    Canvas* canvas = CanvasControl();
    if (IsStart && canvas && CanvasSelection().ShapeRange().Count() > 0) {
        CanvasWindow().SetEditMode(6);
        IsCopyMode = true;
        if (ToolState.SavedCentreX != 0 || ToolState.SavedCentreY != 0)
            ShowCopyPointHook(0, 0, true, 0);
        MainModeHook(3);
        return;
    }
    // Also reached for IsStart with no canvas or with an empty selection, so such a call switches
    // the tool off.
    if (canvas) {
        // The guides are drawn in CoordMode 3; the centre is kept in it.
        const int32_t mode = canvas->CoordMode();
        canvas->SetCoordMode(3);
        const ::Shapes& shapes = CanvasShapes();
        // A coordinate that TryRoundHalfEven cannot give as an int32 leaves the remembered value
        // as it was.
        if (const Shape line2 = shapes.Item(QStringLiteral("CopyLine2")); line2.IsValid())
            if (const std::optional<int32_t> x = TryRoundHalfEven(line2.X1()))
                ToolState.SavedCentreX = *x;
        if (const Shape line1 = shapes.Item(QStringLiteral("CopyLine1")); line1.IsValid())
            if (const std::optional<int32_t> y = TryRoundHalfEven(line1.Y1()))
                ToolState.SavedCentreY = *y;
        // Every guide line goes, also one that an earlier fault left twice.
        for (const char* name : {"CopyLine1", "CopyLine2", "CopyLine3"}) {
            // Item finds one shape by name, so the lookup repeats until none is left; the shape
            // count bounds the repeats.
            for (int left = shapes.Count(); left > 0; --left) {
                const Shape s = shapes.Item(QString::fromLatin1(name));
                if (!s.IsValid())
                    break;
                s.Delete();
            }
        }
        // The caller's coordinate mode comes back once the guides are read and deleted.
        canvas->SetCoordMode(mode);
    }
    IsCopyMode = false;
    MainModeHook(0);
}

bool zlToolsClass::IsCopyGuide(const QString& name)
{
    return name == QLatin1String("CopyLine1") || name == QLatin1String("CopyLine2")
        || name == QLatin1String("CopyLine3");
}

bool zlToolsClass::ChkYjExist(int32_t ID) const
{
    if (ID == 0)
        return false;
    return CanvasShapes().ItemByID(ID).IsValid();
}

int32_t zlToolsClass::SumLineLong(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const double dx = static_cast<double>(x2) - static_cast<double>(x1);
    const double dy = static_cast<double>(y2) - static_cast<double>(y1);
    // The sum is formed in double, so the differences cannot overflow; for (0,0) and (3,4): dx 3,
    // dy 4, sqrt 25 gives 5.
    const std::optional<int32_t> d = TryRoundHalfEven(std::sqrt(dx * dx + dy * dy));
    return d ? *d : std::numeric_limits<int32_t>::max();
}
