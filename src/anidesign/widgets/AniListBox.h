#pragma once
// One of the workspace's two lists: the group rows (PicZuList) or the
// segment grid (PicAniList). It paints the visible rows and cells of the
// rows model at its scale offsets and passes mouse, key and wheel events on
// in scaled list coordinates; the workspace decides what they do.
#include <QWidget>

#include "anidesign/ZuRowsPainter.h"

class ZuRowsModel;

class AniListBox : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rows, Grid };
    AniListBox(Kind kind, const ZuRowsModel& rows, QWidget* parent = nullptr);

    Kind ListKind() const { return kind_; }
    // The list coordinates shown at the top-left corner.
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    void SetScale(double left, double top);
    // A widget position in list coordinates.
    QPointF ToList(QPointF widgetPos) const { return widgetPos + QPointF(scaleLeft_, scaleTop_); }

signals:
    void MouseDown(Qt::MouseButton button, QPointF pos);
    void MouseMove(QPointF pos);
    void MouseUp(Qt::MouseButton button, QPointF pos, QPoint globalPos);
    void DblClick();
    // Up (-1) or Down (+1): a row up or down; the wheel gives its steps.
    void ScrollRows(int delta);
    void Resized();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Kind kind_;
    const ZuRowsModel& rows_;
    double scaleLeft_ = -8;
    double scaleTop_ = -8;
    int wheelRest_ = 0;
    ClipCellPictures cells_;
};
