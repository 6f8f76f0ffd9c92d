#include "mainwindow/PictureCommands.h"

#include <cmath>
#include <exception>

#include "canvas/model/Picture.h"
#include "canvas/formats/PictureLoader.h"
#include "core/MainCanvasObjects.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/RedrawOff.h"

namespace {

// Coordinate mode and outline switch of new elements, put back on leaving.
class KeepModeAndOutline {
public:
    explicit KeepModeAndOutline(Canvas* c) : c_(c), mode_(c->CoordMode()), hLine_(Draw().hLine) {}
    ~KeepModeAndOutline()
    {
        c_->SetCoordMode(mode_);
        Draw().hLine = hLine_;
    }

private:
    Canvas* c_;
    int32_t mode_;
    bool hLine_;
};

}  // namespace

void PictureCommands::InsertSize(int32_t ZuType, int32_t w, int32_t h, int32_t& outW, int32_t& outH)
{
    if (ZuType == kBackground) {
        outW = w;
        outH = h;
    } else {
        outW = w / 2;
        outH = h / 2;
    }
}

bool PictureCommands::InsertPicture(const QString& path, int32_t ZuType)
{
    Canvas* c = CanvasControl();
    if (!c)
        return false;
    RedrawOff redraw(CanvasControl());
    Picture pic;
    if (!PictureLoader::LoadOrReport(path, pic))
        return false;
    bool added = false;
    try {
        KeepModeAndOutline keep(c);
        // The picture element shows no outline; sizes are given in twips.
        Draw().hLine = false;
        c->SetCoordMode(3);
        const int32_t w = pic.Width();
        const int32_t h = pic.Height();
        zlGroupingClass& g = Grouping();
        if (!g.SetVacancyZuAsDefault())
            return false;
        g.SetZuType(g.Defzu, ZuType);
        int32_t width = 0;
        int32_t height = 0;
        InsertSize(ZuType, w, h, width, height);
        // The window files the new element into the default group while
        // the picture is being added.
        added = CanvasShapes().AddPicture(pic, 0, 0, width, height).IsValid();
        // Later drawing goes into the next empty group, not the picture's.
        Grouping().SetVacancyZuAsDefault();
    } catch (const std::exception&) {
        // The mode and the outline switch are put back all the same.
    }
    return added;
}

bool PictureCommands::FillSelection(const QString& path)
{
    if (path.isEmpty() || !Draw().SelectionExists())
        return false;
    Picture pic;
    if (!PictureLoader::LoadFile(path, pic))
        return false;
    const ShapeRange range = CanvasSelection().ShapeRange();
    range.Fill().SetPicture(pic);
    range.SetFilled(true);
    return true;
}

bool PictureCommands::PageFromElement()
{
    if (!Draw().SelectionExists())
        return false;
    RedrawOff redraw(CanvasControl());
    const Shape e = CanvasSelection().ShapeRange().Item(1);
    CanvasPage().SetWidth(std::abs(e.Width()));
    CanvasPage().SetHeight(std::abs(e.Height()));
    const int32_t left = Draw().GetSnpSide(e, 1);
    const int32_t top = Draw().GetSnpSide(e, 3);
    CanvasShapes().SelectAll();
    CanvasSelection().ShapeRange().Move(-static_cast<double>(left), -static_cast<double>(top));
    CanvasSelection().Clear();
    CanvasWindows().Fit(0);
    return true;
}
