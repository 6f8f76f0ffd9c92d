#pragma once
// The interactive copy tool on the main canvas: guide lines that mark a
// centre, and copy steps that move copies of the selection toward that
// centre, turn them about it, or shrink them in place (concentric copies).
// Every copy joins its source's group with the source's number + 1, so
// that repeated steps give lamps that light one after another.
//
// The tool's state lives in the tools object (Tools()): StartP, AnchorX,
// AnchorY and ToolState. Guides and the steps of kinds 0 to 2 work in the
// canvas's CoordMode 3 (the units of the main window's mouse points); the
// mode in force before is put back however a call ends. Sizes, anchors and
// the centre are read at the canvas's resolution (ShapeBox::Resolved), free
// of the noise of the twips' conversion, so that exact halves round to even.
//
// A step is one undo step of the canvas, and the canvas repaints once at
// its end. While it works the copy-mode flag is held on, so that the main
// window files none of the copies itself.
#include <QString>
#include <cstdint>

// The copy panel's settings, read at every step.
struct CopySettings {
    QString CopySpace = QStringLiteral("10");  // step in centimetres (TxtCopySpace)
    QString CopyRoto = QStringLiteral("5");    // degrees (TxtCopyRoto)
    bool StepReduce = false;                   // ChkStepReduce
    bool DBL = false;                          // ChkDBL
    bool IsOnlyMove = false;                   // ChkIsOnlyMove
};

class CopyTool {
public:
    // What a step did.
    enum class Outcome {
        Made,           // the copies were made (or the selection moved)
        NoSelection,    // nothing selected: copy mode went off
        NoCentre,       // no centre placed: "请指定一个中心点!"
        PastCentre,     // the step would pass the centre: nothing made
        Refused,        // the step cannot be computed: a message said why
    };

    // The guides for the point (X, Y) (CoordMode 3 units): a green cross of
    // ±80 units named "CopyLine1" (horizontal) and "CopyLine2" (vertical)
    // and a white dashed base line "CopyLine3" from the anchor point StartP
    // of the first selected element to the point. With IsReload the point
    // is the one last used; with Shift it is held to horizontal, vertical or
    // 45 degrees from the anchor point. Nothing happens outside copy mode;
    // when the canvas has left point picking (edit mode 6) copy mode goes
    // off instead.
    static void ShowCopyPoint(int32_t X, int32_t Y, bool IsReload = false, int Shift = 0);

    // One step of kind cType on the selection: 0 toward the centre by the
    // step, 1 turned about the centre by +angle, 2 by -angle, 3 concentric
    // (shrunk by the step on every side, no centre needed).
    static Outcome StartAutoCopy(int32_t cType, const CopySettings& settings);

    // The messages of a step that cannot be made.
    static QString NoSelectionText() { return QStringLiteral("请选择一个或多个元件!"); }
    static QString NoCentreText() { return QStringLiteral("请指定一个中心点!"); }
    static QString AnchorOnCentreText() { return QStringLiteral("起点位置与中心点重合,无法向中心复制!"); }
    static QString StepNotPositiveText() { return QStringLiteral("等比例缩小时复制间距必须大于0!"); }
    static QString ZeroWidthText() { return QStringLiteral("元件宽度为0,不能等比例缩小!"); }
    static QString OutOfRangeText() { return QStringLiteral("复制间距或旋转角度超出范围!"); }
    static QString CopyFailedText() { return QStringLiteral("复制元件失败!"); }
};

// Gives the tools object its guide drawing (switching copy mode on redraws
// the guides at the last point).
void InstallCopyToolHooks();
