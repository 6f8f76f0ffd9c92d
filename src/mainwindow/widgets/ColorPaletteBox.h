#pragma once
// The colour palette's surface PicColorTools: the line and fill swatches
// with their markers, the 48 colour cells with the frame that follows the
// pointer, and the label of one further colour. It reports presses on the
// swatches and releases on a cell or on the label; what a colour does is
// the main window's. The swatches show the canvas wrapper's current line
// and fill colours and which of the two a palette colour goes to.
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "mainwindow/PaletteGrid.h"

class QLabel;

class ColorPaletteBox : public QWidget {
    Q_OBJECT
public:
    explicit ColorPaletteBox(QWidget* parent = nullptr);

    // The hit test's state: the cell under the pointer and its frame.
    const PaletteGrid& Grid() const { return grid_; }
    // LabOtherColor, and the colour it holds.
    QLabel* OtherColorLabel() const { return labOtherColor_; }
    int32_t OtherColor() const { return otherColor_; }
    void SetOtherColor(int32_t colour);
    // The swatch under the pointer (1 line, 2 fill), 0 for none.
    int FocusSwatch() const { return focusSwatch_; }

    // The fixed picture of the surface: background, the swatches' plates and
    // the colour cells ("无" on the first).
    static QImage SurfacePicture();

signals:
    // A left or right press on swatch 1 (line) or 2 (fill).
    void SwatchPressed(int index);
    // The pointer was released over the cell (column, row).
    void CellReleased(int column, int row, Qt::MouseButton button);
    // The pointer was released on the other-colour label.
    void OtherColorReleased(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void PointerAt(QPointF pos);

    PaletteGrid grid_;
    QImage surface_;
    QLabel* labOtherColor_ = nullptr;
    int32_t otherColor_ = PaletteGrid::kOtherColorStart;
    int focusSwatch_ = 0;
};
