#include "mainwindow/widgets/ColorPaletteBox.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "canvas/model/CanvasUnits.h"
#include "core/zlDrawClass.h"

namespace {

// A swatch's plate: a sunken white square.
void Plate(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A 1-pixel frame just inside r.
void Frame(QPainter& p, const QRect& r, const QColor& c)
{
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

ColorPaletteBox::ColorPaletteBox(QWidget* parent)
    : QWidget(parent)
    , surface_(SurfacePicture())
{
    setObjectName(QStringLiteral("PicColorTools"));
    setFixedSize(PaletteGrid::kWidth, PaletteGrid::kHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    labOtherColor_ = new QLabel(this);
    labOtherColor_->setObjectName(QStringLiteral("LabOtherColor"));
    labOtherColor_->setGeometry(PaletteGrid::OtherColorRect());
    labOtherColor_->setToolTip(QStringLiteral("更多颜色按右键"));
    labOtherColor_->setFrameShape(QFrame::Box);
    labOtherColor_->setAutoFillBackground(true);
    labOtherColor_->installEventFilter(this);
    SetOtherColor(otherColor_);
}

void ColorPaletteBox::SetOtherColor(int32_t colour)
{
    otherColor_ = colour;
    QPalette pal = labOtherColor_->palette();
    pal.setColor(QPalette::Window, CanvasUnits::ToQColor(colour));
    pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
    labOtherColor_->setPalette(pal);
}

QImage ColorPaletteBox::SurfacePicture()
{
    QImage img(PaletteGrid::kWidth, PaletteGrid::kHeight, QImage::Format_RGB32);
    img.fill(CanvasUnits::ToQColor(PaletteGrid::kBackground));
    QPainter p(&img);
    Plate(p, PaletteGrid::SwatchRect(1));
    Plate(p, PaletteGrid::SwatchRect(2));
    for (int r = 1; r <= PaletteGrid::kRows; ++r) {
        for (int c = 1; c <= PaletteGrid::kColumns; ++c) {
            const QRect cell = PaletteGrid::CellRect(c, r);
            p.fillRect(cell, CanvasUnits::ToQColor(PaletteGrid::CellColor(c, r)));
            // A thin dark edge round every cell, outside the square.
            Frame(p, cell.adjusted(-1, -1, 1, 1), QColor(128, 128, 128));
        }
    }
    // "无" in blue on the first cell.
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0, 0, 255));
    p.drawText(PaletteGrid::CellRect(1, 1).adjusted(0, 0, 1, 1), Qt::AlignCenter, QStringLiteral("无"));
    return img;
}

void ColorPaletteBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_);
    const zlDrawClass& d = Draw();
    // LineC: the line colour as a short diagonal on the line swatch.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CanvasUnits::ToQColor(d.LineColor), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(PaletteGrid::kLineFrom, PaletteGrid::kLineTo);
    p.setRenderHint(QPainter::Antialiasing, false);
    // ShapeColor: the fill colour as a square on the fill swatch.
    p.fillRect(PaletteGrid::FillSquareRect(), CanvasUnits::ToQColor(d.Fcolor));
    Frame(p, PaletteGrid::FillSquareRect(), QColor(64, 64, 64));
    // ImgColorSelected on the active swatch, ImgColorFouce on the one under
    // the pointer.
    Frame(p, PaletteGrid::SwatchFrameRect(d.B_lineColor ? 1 : 2), QColor(0, 0, 0));
    Frame(p, PaletteGrid::SwatchFrameRect(d.B_lineColor ? 1 : 2).adjusted(1, 1, -1, -1), QColor(255, 255, 255));
    if (focusSwatch_ != 0)
        Frame(p, PaletteGrid::SwatchFrameRect(focusSwatch_).adjusted(-1, -1, 1, 1), QColor(0, 0, 255));
    // SelectColor: the cell under the pointer (it stays on the last one).
    if (grid_.SelectColor.isValid()) {
        Frame(p, grid_.SelectColor, QColor(0, 0, 255));
        Frame(p, grid_.SelectColor.adjusted(1, 1, -1, -1), QColor(255, 255, 255));
    }
}

void ColorPaletteBox::PointerAt(QPointF pos)
{
    const int swatch = PaletteGrid::SwatchAt(pos);
    const QRect before = grid_.SelectColor;
    grid_.HitTest(pos.x(), pos.y());
    if (swatch != focusSwatch_ || grid_.SelectColor != before) {
        focusSwatch_ = swatch;
        update();
    }
}

void ColorPaletteBox::mousePressEvent(QMouseEvent* e)
{
    const int swatch = PaletteGrid::SwatchAt(e->position());
    if (swatch != 0 && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)) {
        emit SwatchPressed(swatch);
        update();
    }
}

void ColorPaletteBox::mouseMoveEvent(QMouseEvent* e)
{
    PointerAt(e->position());
}

void ColorPaletteBox::mouseReleaseEvent(QMouseEvent* e)
{
    // The cell is the one under the release: a pointer that jumped there
    // without a move in between counts the same as one that moved.
    PointerAt(e->position());
    if (grid_.HasCell())
        emit CellReleased(grid_.PaletteColumn, grid_.PaletteRow, e->button());
}

void ColorPaletteBox::leaveEvent(QEvent*)
{
    if (focusSwatch_ != 0) {
        focusSwatch_ = 0;
        update();
    }
}

bool ColorPaletteBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == labOtherColor_ && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (labOtherColor_->rect().contains(me->position().toPoint()))
            emit OtherColorReleased(me->button());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
