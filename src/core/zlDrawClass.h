#pragma once
// The canvas wrapper: one program-wide instance (Draw()) around the main
// window's drawing control. It makes and releases the canvas objects that
// the whole program works through (MainCanvasObjects.h), resets the canvas
// and the project defaults, switches the edit mode and the shape being
// drawn, holds the style new elements receive, offers the colour dialog, two
// checks with their messages, the conversion of mouse positions to page
// units, a focus rectangle, and the geometry of drawn elements (sides,
// centres, anchors, turns, vertices, sub-contours).
//
// Numbers: fractions become 32-bit integers to the nearest integer, halves
// to the even neighbour. Angles are degrees, turned into radians with
// pi = 3.1415926 (so the wrapper's turns agree with the canvas to well below
// one unit, and exactly with the results the copy and cutting tools were
// made on).
//
// Failures: members that read a shape report a handle that names no shape,
// a vertex outside the outline or a value that does not fit 32 bits by their
// result (False, 0 or -1 as documented), never by a crash.
#include <QRect>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "foundation/DynArray.h"
#include "foundation/Hook.h"
#include "foundation/Session.h"
#include "core/ShapeBox.h"
#include "core/zlVerticesClass.h"

class Canvas;
class Shape;
class ShapeRange;

class zlDrawClass {
public:
    // ---- the style given to new elements and program-wide settings
    int32_t Fcolor = 0;         // fill colour
    QString textFont;           // font name of new text (nothing assigns it)
    int32_t LineColor = 0;      // line colour
    int32_t textFontSize = 0;   // font size of new text
    bool B_lineColor = false;   // a palette colour goes to the line (else the fill)
    int32_t LineWidth = 0;      // line width, page units
    bool hLine = false;         // new elements show their outline
    bool Filled = false;        // new elements are filled
    bool XieTi = false;         // new text is italic
    bool CuTi = false;          // new text is bold
    bool isChange = false;      // the drawing changed since the project was opened or saved
    int32_t mouseX = 0;         // window position of the last press on the main canvas
    int32_t mouseY = 0;

    // The drawing control's shape types: names and codes, indices 0..20.
    DynArray<QString> ShapeTypeNames;
    DynArray<int32_t> ShapeTypeCodes;

    // ---- environment and objects
    // Resets the main canvas and the project defaults (window settings, page
    // centred, guides at 10 % and 90 % of the page where none stands yet,
    // coordinates in millimetres, the default style, empty caption, change
    // flags cleared, pop-up menu hidden, zooms of the output and animation
    // windows forgotten, group model reset, project limits and version tag,
    // play speeds, flow-strip list, work folder, the cutting outline
    // forgotten).
    void SetEnvironment();
    // Fills ShapeTypeNames and ShapeTypeCodes (fresh arrays each call).
    void SetShapeTypes();
    // Makes the canvas objects of the main window's drawing control (the
    // guides follow in SetEnvironment) and connects the group model and the
    // project file to that canvas.
    void CreateObjects(Canvas* POLARDraw1);
    // Releases the canvas objects, the program-wide objects (this one too;
    // it is destroyed only once control returns to the event loop) and the
    // project's tables, when the main window unloads.
    void FreeObjects();
    // Gives the main canvas's drawing tools the current style
    // (LineColor, LineWidth, Fcolor, Filled, hLine).
    void ApplyNewShapeDefaults();

    // ---- modes, dialogs and checks
    // EditType 1 select, 4 draw; TypeOfShape a code of ShapeTypeCodes or -1
    // (keep); TypeOfPolygon 1 curve, 2 polygon, 3 scribble or -1 (keep).
    // Leaves the copy tool first; changes nothing more while the canvas is
    // in edit mode -1 (a text being edited in place).
    void SetEditMode(int32_t EditType, int32_t TypeOfShape, int32_t TypeOfPolygon);
    // The colour dialog preset with crInitColor; crInitColor when cancelled.
    int32_t SetColor(int32_t crInitColor);
    // True for a number (or a text that reads whole as a number) above 0;
    // otherwise the message "必须输入有效的数字!" and False.
    bool NumberGreaterThanZero(const QVariant& varValue);
    // True when something is selected on the main canvas; otherwise the
    // message "请选择元件!" and False.
    bool SelectionExists();
    // Turns a mouse position of Polar's events (twips of its window) into
    // page units, in place. False (X, Y untouched) without a canvas.
    bool UnitsWindowToPage(Canvas* Polar, double& X, double& Y);
    // The dragging rectangle given in page units as a focus rectangle in
    // pixels of Polar's window: the one drawn before is erased first unless
    // a new drag began (left or Top changed). On return the four values hold
    // the pixel rectangle drawn. False without a canvas.
    bool DrawFocus(Canvas* Polar, int32_t& left, int32_t& Top, int32_t& right, int32_t& bottom);
    // The window that shows the main canvas draws focus rectangles (an XOR
    // overlay): the rectangle to erase and then the one to draw, in pixels
    // as (left, top, right, bottom); a rectangle of four zeros draws nothing.
    static inline Hook<void(const QRect&, const QRect&)> FocusRectHook;

    // ---- geometry of drawn elements
    // Side codes: 1 left, 2 right, 3 top, 4 bottom, 5 horizontal centre,
    // 6 vertical centre. 0 for another code; 0 with *ok False for a handle
    // that names no shape.
    int32_t GetSnpSide(const Shape& snp, int32_t SideType, bool* ok = nullptr) const;
    // Moves the shape along one axis so that the side equals value. False
    // (nothing moved) for another code or a missing shape.
    bool SetSnpSide(const Shape& snp, int32_t SideType, int32_t value);
    // Adds a straight line to Polar's page with the given name, colour, dash
    // style and width; returns its ID, or -1 on any failure (the line may
    // then already stand on the page).
    int32_t InsertLine(Canvas* Polar, int32_t left, int32_t Top, int32_t right, int32_t bottom,
                       const QString& Name, int32_t Color, int32_t DashStyle = 0, int32_t Width = 0);
    // Centre of the shape's box: 1, or 0 (X, Y untouched) when it cannot be
    // read.
    int32_t GetSnpCenterForOneSelect(const Shape& Shape, int32_t& X, int32_t& Y) const;
    static int32_t GetSnpCenterForOneSelect(const ShapeBox& box, int32_t& X, int32_t& Y);
    // Centre of a shape range's box read in twips (CoordMode 3; the mode is
    // restored): 1, or 0 on failure.
    int32_t GetSnpCenter(Canvas* Polar, const ShapeRange& Shape, int32_t& X, int32_t& Y);
    // Holds a drag from (oX, oY) to (X, Y) to horizontal, vertical or 45°.
    static void LimitMouseForShift(int32_t oX, int32_t oY, int32_t& X, int32_t& Y);
    // Anchor sType 1..9 of the box (X1 side first: anchors follow the
    // drawing direction), turned with the shape; another sType turns the
    // caller's X, Y. False (X, Y untouched) for a missing shape.
    bool GetStratPoint(const Shape& Shape, int32_t& X, int32_t& Y, int32_t sType) const;
    static bool GetStratPoint(const ShapeBox& box, int32_t& X, int32_t& Y, int32_t sType);
    // Turns (x1, y1) about (cX, cY) by Angle degrees (positive: a point
    // right of the centre goes up on the page), in place. False for the
    // centre itself (and for a result that does not fit 32 bits): unchanged.
    static bool GetPivotingPoint(int32_t& x1, int32_t& y1, int32_t cX, int32_t cY, int32_t Angle);
    // Gives the box the size Width x Height about its centre, keeping which
    // corner is the smaller; a negative size becomes 0, in the caller's
    // variable too. False for a missing shape.
    bool ChangeShapeSizeForCenter(const Shape& Shape, int32_t& Width, int32_t& Height);
    // The same with the shape's box as the caller read it (nothing: a
    // missing shape).
    static bool ChangeShapeSizeForCenter(const Shape& Shape, const std::optional<ShapeBox>& box, int32_t& Width,
                                         int32_t& Height);
    // Page position of outline vertex vItem (from 1), turned with the shape.
    // False (X, Y untouched) for a missing shape or a vertex outside the
    // outline.
    bool GetShapePointXY(const Shape& Shape, int32_t vItem, int32_t& X, int32_t& Y) const;
    // The same from a box and the vertex's raw values (Vertex.X, Vertex.Y).
    static bool GetShapePointXY(const ShapeBox& box, int32_t vx, int32_t vy, int32_t& X, int32_t& Y);
    // Closed sub-contours in Vertices 1..n (each repeats its first point at
    // its end); 1 when none closes, 0 for fewer than two points.
    static int32_t GetSnpInsideCount(const DynArray<zlVerticesClass>& Vertices);
    // First and closing index of sub-contour Item in St and Ed; 1 when
    // Ed > St, else 0. Fewer than two points: 0, St and Ed untouched.
    static int32_t GetSnpInsideVertices(const DynArray<zlVerticesClass>& Vertices, int32_t Item,
                                        int32_t& St, int32_t& Ed);

    // ---- calls into the main window
    // FrmCap: the caption for a project file name.
    static inline Hook<void(const QString&)> FrmCapHook;
    // Hides the main window's pop-up menu mnuPop2.
    static inline Hook<void()> HideMnuPop2Hook;

private:
    struct FocusRectState {
        int32_t left = 0, top = 0, right = 0, bottom = 0;  // last drawn, pixels
        bool haveWindow = false;
        std::optional<std::pair<int32_t, int32_t>> start;  // (left, Top) in page units
    };
    FocusRectState focus_;
};

// The program-wide canvas wrapper of the current session.
inline zlDrawClass& Draw()
{
    return Session::Current().Get<zlDrawClass>();
}

// Connects the group model and the project file to the main canvas of the
// current session and gives the project file the wrapper's change flag.
void InstallDrawHooks();
