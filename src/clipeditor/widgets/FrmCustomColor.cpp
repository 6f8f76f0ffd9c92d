/*
 * Runs the pen colour picker as one dialog object per run, made by Instance and deleted on quit or
 * by Release. ShowColor clears the last pick, ties the window to its owner, calls LayOut and runs
 * exec. LayOut shows the swatch and strips for ColorType, sizes the window, places it near X and Y
 * and calls DrawStrips, which paints ColorLevel boxes in each visible strip. A left press in any
 * picture reads the pixel under it into PickedColor and picked_ and accepts; a right press
 * rejects, and ShowColor returns picked_ either way.
 */
#include "clipeditor/widgets/FrmCustomColor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "clipeditor/ColorPickerRules.h"
#include "clipeditor/widgets/ClipPicture.h"

namespace {

using R = ColorPickerRules;

// Margins of the window around Pic1 and of the level list below it.
constexpr int kMargin = 4;
constexpr int kStripGap = 2;
constexpr int kListHeight = 22;

// QPointer clears itself when the window is deleted, so Instance then makes a new one.
QPointer<FrmCustomColor>& ThePicker()
{
    static QPointer<FrmCustomColor> instance;
    return instance;
}

// Packs red in the low byte, green in the next and blue above: red 255, green 128, blue 0 gives
// 255 + 128*256 = 33023.
int32_t ProgramColor(QRgb c)
{
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

// The swatch's cells: a column of pure and grey colours at the left, then
// columns of hues, each from light at the top to dark at the bottom.
constexpr int kSwatchColumns = 23;
constexpr int kSwatchRows = 15;

QColor SwatchCell(int column, int row)
{
    if (column == 0) {
        static const QColor pure[] = {Qt::white, Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        constexpr int kPure = sizeof(pure) / sizeof(pure[0]);
        if (row < kPure)
            return pure[row];
        // Rows past the seven pure colours grade to black: kPure 7 leaves 8 grey rows, row 7 gives
        // 255 - 255*1/8 = 224 and row 14 gives 0.
        const int grey = 255 - 255 * (row - kPure + 1) / (kSwatchRows - kPure);
        return QColor(grey, grey, grey);
    }
    // Columns 1 to 22 spread hues over 0 to 343 degrees (360*21/22), and lightness falls from 240
    // at row 0 to 15 at row 14.
    const int hue = 360 * (column - 1) / (kSwatchColumns - 1);
    const int lightness = 240 - 225 * row / (kSwatchRows - 1);
    return QColor::fromHsl(hue, 255, lightness);
}

}  // namespace

FrmCustomColor& FrmCustomColor::Instance()
{
    QPointer<FrmCustomColor>& w = ThePicker();
    if (!w) {
        w = new FrmCustomColor(nullptr);
        // It has no owner window: it goes when the program ends.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, w, [] { Release(); });
    }
    return *w;
}

void FrmCustomColor::Release()
{
    // Deleting a null pointer does nothing, so Release may be called more than once.
    delete ThePicker().data();
}

FrmCustomColor::FrmCustomColor(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCustomColor"));
    setWindowTitle(QStringLiteral("选择画笔颜色"));
    ColorLevel = R::kStartLevels;
    Pic1 = new QWidget(this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->move(kMargin, kMargin);
    for (int i = 0; i < 4; ++i) {
        auto* p = new ClipPicture(Pic1);
        p->setObjectName(QStringLiteral("PicColor%1").arg(i));
        p->setMouseTracking(true);
        p->Pressed = [this, i](QMouseEvent* e) { PicturePress(i, e); };
        p->Moved = [this, i](QMouseEvent* e) { PictureMove(i, e); };
        PicColor[static_cast<size_t>(i)] = p;
    }
    // Strips 1 to 3 stack from the top with kStripGap between them, and the swatch starts below
    // the third.
    for (int i = 1; i <= 3; ++i)
        PicColor[static_cast<size_t>(i)]->setGeometry(0, (i - 1) * (R::kStripHeight + kStripGap), R::kStripWidth,
                                                      R::kStripHeight);
    PicColor[0]->setGeometry(0, 3 * (R::kStripHeight + kStripGap), R::kSwatchWidth, R::kSwatchHeight);
    DrawSwatch(PicColor[0]->Image());
    // The height here is a placeholder; LayOut sets the real one.
    Pic1->resize(R::kSwatchWidth, 10);

    CmbLevel = new QComboBox(this);
    CmbLevel->setObjectName(QStringLiteral("CmbLevel"));
    CmbLevel->addItems(R::LevelItems());
    CmbLevel->setCurrentIndex(static_cast<int>(R::LevelItems().indexOf(QStringLiteral("16级"))));
    connect(CmbLevel, &QComboBox::activated, this, [this](int i) {
        // A new level count redraws the strips at once and stays for later showings.
        ColorLevel = R::LevelsFor(CmbLevel->itemText(i));
        DrawStrips();
    });
}

void FrmCustomColor::DrawSwatch(QImage& image)
{
    image = QImage(R::kSwatchWidth, R::kSwatchHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    for (int c = 0; c < kSwatchColumns; ++c)
        for (int r = 0; r < kSwatchRows; ++r) {
            // Edges come from integer division, so each cell's right edge is the next cell's left
            // edge and rounding spreads over the row with no gap at the end.
            const int x0 = c * R::kSwatchWidth / kSwatchColumns;
            const int x1 = (c + 1) * R::kSwatchWidth / kSwatchColumns;
            const int y0 = r * R::kSwatchHeight / kSwatchRows;
            const int y1 = (r + 1) * R::kSwatchHeight / kSwatchRows;
            // One dark pixel between the cells.
            p.fillRect(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1, SwatchCell(c, r));
        }
}

void FrmCustomColor::LayOut()
{
    // For ColorType 0 all four pictures show; otherwise only strip 1, which DrawStrips paints in
    // that channel.
    const bool all = ColorType == 0;
    for (ClipPicture* p : PicColor)
        p->setVisible(false);
    PicColor[1]->setVisible(true);
    if (all)
        for (int i : {0, 2, 3})
            PicColor[static_cast<size_t>(i)]->setVisible(true);
    const QWidget* deciding = all ? PicColor[0] : PicColor[1];
    // The window's height follows the lowest visible picture.
    const int innerHeight = deciding->y() + deciding->height();
    Pic1->resize(R::kSwatchWidth, innerHeight);
    CmbLevel->setGeometry(kMargin, kMargin + innerHeight + kMargin, R::kStripWidth / 2, kListHeight);
    const QSize inner(R::kSwatchWidth + 2 * kMargin, CmbLevel->y() + kListHeight + kMargin);
    setFixedSize(inner);
    // The frame is known once the window has been shown; until then the
    // inner size stands for it.
    const QSize outer = frameGeometry().size().expandedTo(inner);
    const QPoint wanted(X, Y);
    const QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // R::Place fits the window on the pointer's screen, or the primary one; with no screen at all
    // the pointer point is used as it is.
    const QPoint at = screen ? R::Place(wanted, outer, screen->geometry()) : wanted;
    move(at);
    DrawStrips();
}

void FrmCustomColor::DrawStrips()
{
    const int32_t n = ColorLevel;
    for (int strip = 1; strip <= 3; ++strip) {
        // One strip alone shows the edited channel's colour.
        const int channel = ColorType == 0 ? strip : ColorType;
        if (ColorType != 0 && strip > 1)
            break;
        ClipPicture* pic = PicColor[static_cast<size_t>(strip)];
        QImage& image = pic->Image();
        // The image is remade when the picture's size has changed, so a resize yields a fresh
        // image.
        if (image.size() != pic->size())
            image = QImage(pic->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        const int d = R::BoxWidth(image.width(), n);
        // Box i of n starts at (i - 1) * d; StripLevel gives its value in the strip's channel, and
        // the other two channels stay 0.
        for (int32_t i = 1; i <= n; ++i) {
            const int v = R::StripLevel(n, i);
            const QColor c(channel == 1 ? v : 0, channel == 2 ? v : 0, channel == 3 ? v : 0);
            p.fillRect((i - 1) * d, 0, d, image.height(), c);
        }
        pic->update();
    }
}

std::optional<int32_t> FrmCustomColor::ShowColor(QWidget* owner)
{
    // Reset so a window closed without a click returns nothing.
    picked_.reset();
    // The window belongs to no other (it lives for the run) but stays above
    // the one that asks.
    winId();
    if (owner && owner->window()->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    LayOut();
    exec();
    return picked_;
}

void FrmCustomColor::PicturePress(int index, QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QImage& image = PicColor[static_cast<size_t>(index)]->Image();
        const QPoint at = e->position().toPoint();
        // A point that has no pixel gives black.
        const int32_t c = image.valid(at) ? ProgramColor(image.pixel(at)) : 0;
        PickedColor.Color = c;
        SplitColor(PickedColor);
        picked_ = c;
        // done ends the exec in ShowColor; presses of other buttons leave the window open.
        done(QDialog::Accepted);
    } else if (e->button() == Qt::RightButton) {
        done(QDialog::Rejected);
    }
}

void FrmCustomColor::PictureMove(int index, QMouseEvent* e)
{
    const QImage& image = PicColor[static_cast<size_t>(index)]->Image();
    const QPoint at = e->position().toPoint();
    const QRgb c = image.valid(at) ? image.pixel(at) : qRgb(0, 0, 0);
    PicColor[static_cast<size_t>(index)]->setToolTip(
        QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)));
}
