#pragma once
// The group rows and segment cells of the animation workspace, without the
// window: one row per group that can be animated (ascending group number),
// one cell per play position of its group. The rows are derived data,
// rebuilt from the project whenever the store changes; the selection lives
// in the program-wide cursor CurrentAni and survives the rebuild.
//
// Geometry, in list pixels: row i (from 1) covers y = (i - 1) x 33 .. i x 33
// in both lists, cell j of a row x = (j - 1) x 94 .. j x 94 in the grid.
// Both lists keep an 8-pixel margin: a list's scale top is 33 x (vertical
// scroll value) - 8, the grid's scale left 94 x (horizontal value) - 8, and
// the mouse positions the hit tests take are in these scaled coordinates.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/DynArray.h"

class zlAniDesignClass;

struct ClipCell {
    QString Title;          // first line: the segment's name, or its effect name
    QString Summary;        // effect summary for the status bar
    int32_t AniId = 0;      // index in the group's AniRecords (PlayOrder(p))
    int32_t ZhenCount = 0;  // the segment's frame count
    int32_t FirstZhen = 0;  // first and last frame in the group's timeline;
    int32_t LastZhen = 0;   // both 0 for a segment without frames
};

struct ZuRow {
    int32_t ZuType = 0;
    int32_t Zu = 0;
    DynArray<ClipCell> Cells;  // 0..m, element 0 empty
    QByteArray Name;           // the group's name, raw bytes as stored
};

class ZuRowsModel {
public:
    static constexpr int RowHeight = 33;    // row picture height + 4
    static constexpr int HeaderWidth = 139; // row picture width
    static constexpr int CellWidth = 94;    // cell picture width + 2
    static constexpr int Margin = 8;
    static constexpr int EyeLeft = 110;
    static constexpr int EyeWidth = 15;
    static constexpr int LabelUnits = 13;   // a name label is cut where it reaches this

    DynArray<ZuRow> ZuRows;  // 0..n, element 0 empty
    // The group shown alone in the still picture; 0 all groups.
    int32_t EyeZu = 0;
    // Grows with every rebuild of the cells (pictures of cells painted
    // before are stale).
    uint64_t Generation = 0;

    // Rows for the groups GetZuIsAllowEdit lists, with number, name and type.
    void BuildZuRows();
    // Cells for every row from its play order. A full-colour segment's
    // channel stored with effect type 0 is stored as 1 ("无").
    void BuildClipCells();
    // Number of rows n.
    int32_t RowCount() const;
    // The row of group zu, or null.
    const ZuRow* RowOf(int32_t zu) const;
    // The cell of play position p of group zu, or null.
    const ClipCell* CellOf(int32_t zu, int32_t p) const;

    // ---- hit tests (scaled list coordinates)
    // Row index 1..n at y (y rounded, divided by 33, truncated toward zero,
    // + 1); 0 when there is no such row. The margin above row 1 is row 1's.
    int32_t RowAt(double y) const;
    // The group of the row at y, 0 none.
    int32_t RowZuAt(double y) const;
    // A row exists at y and x lies strictly inside the eye column.
    bool IsOnEye(double x, double y) const;
    // Column c of a grid point: x rounded, divided by 94, truncated; the
    // point lies in cell c + 1.
    static int32_t ColumnAt(double x);

    // ---- selection (writes CurrentAni)
    // The group at y becomes current without a segment.
    void SelectZuAt(double x, double y) const;
    // The cell at (x, y) becomes current, or its row's append position right
    // of the last cell. While one group is shown alone, the still picture
    // follows to the clicked row: True when EyeZu changed.
    bool SelectCellAt(double x, double y);
    // A click on a row's eye shows that group alone, any other click in the
    // row list all groups again. True when EyeZu changed.
    bool ToggleEye(double x, double y);

    // ---- scroll ranges
    // n - Int((scale height - 8) / 33) + 1, at least 0.
    int32_t VerticalMax(double listScaleHeight) const;
    // m - Int((scale width - 8) / 94) + 1, at least 0, m the most positions
    // of a listed group.
    int32_t HorizontalMax(const zlAniDesignClass& store, double gridScaleWidth) const;

    // The status text for the cursor: "3组 第2片断  " and the cell's summary,
    // or "3组" without a segment; nothing without a group (the label keeps
    // its text).
    std::optional<QString> ClipInfo() const;
    // Every row's type and every play-data element's type follow the group
    // model (after a type change).
    void RefreshZuTypes();

    // ---- texts
    // The effect name of type t: its table entry from the fourth character.
    static QString EffectName(int32_t t);
    // The row label: the name cut to 13 units (a character above "z" counts
    // 2), or "03 组 单色组" for an unnamed group.
    static QString ZuLabel(const ZuRow& row);
    static QString CutName(const QString& name);
    // "2-闪烁".
    static QString CellFirstLine(int32_t j, const ClipCell& c);
    // "31<20>50".
    static QString CellSecondLine(const ClipCell& c);
    // "共480帧 ".
    static QString TotalText(int32_t total);
};
