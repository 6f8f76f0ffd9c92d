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
        MainModeHook(3);
        return;
    }
    const ::Shapes& shapes = CanvasShapes();
    const Shape line2 = shapes.Item(QStringLiteral("CopyLine2"));
    const Shape line1 = shapes.Item(QStringLiteral("CopyLine1"));
    if (line1.IsValid() && line2.IsValid()) {
        copyCenterX_ = line2.X1();
        copyCenterY_ = line1.Y1();
        hasCopyCenter_ = true;
    }
    for (const char* name : {"CopyLine1", "CopyLine2", "CopyLine3"}) {
        const Shape s = shapes.Item(QString::fromLatin1(name));
        if (s.IsValid())
            s.Delete();
    }
    IsCopyMode = false;
    MainModeHook(0);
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
    const std::optional<int32_t> d = TryRoundHalfEven(std::sqrt(dx * dx + dy * dy));
    return d ? *d : std::numeric_limits<int32_t>::max();
}
