#include "core/zlToolsClass.h"

#include "core/MainCanvasObjects.h"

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
