/*
 * Builds the right-hand tool dock from three tab labels, three panels and a close button, and
 * turns left-button releases on them into the TabClicked and CloseClicked signals. The tab and
 * close pictures are painted here as pixmaps. DockRules::Arrange computes every rectangle from the
 * dock's size and its open tab; LayoutContent uses those rectangles to place the widgets, and
 * paintEvent draws the grip and the frame. Tabs and panels are indexed 1 to 3. Changing the open
 * tab repaints the tab faces, but the panels are placed only when LayoutContent runs.
 */
#include "mainwindow/widgets/ToolDock.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "mainwindow/DockRules.h"

namespace {

// The outline colour of the tab plates and of the frame round the open panel.
const QColor kFrameColour(0x80, 0x80, 0xFF);

// A tab image: a plate rounded on its right side with its caption written
// top to bottom.
QPixmap TabPicture(const QString& caption, const QColor& face)
{
    // Painting at twice the logical size keeps the pictures sharp on high-density screens; the
    // device pixel ratio keeps their logical size unchanged.
    const qreal dpr = 2.0;
    QPixmap pm(QSize(DockRules::kTabWidth, DockRules::kTabHeight) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets centre the 1-pixel outline on whole pixels.
    const QRectF r(0, 0.5, DockRules::kTabWidth - 0.5, DockRules::kTabHeight - 1);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom() - 4);
    path.quadTo(r.right(), r.bottom(), r.right() - 4, r.bottom());
    // The path is left open, so the left edge gets no outline stroke, while the brush still fills
    // the whole plate.
    path.lineTo(r.left(), r.bottom());
    p.setPen(QPen(kFrameColour, 1));
    p.setBrush(face);
    p.drawPath(path);
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0, 0, 96));
    const int n = static_cast<int>(caption.size());
    const int lineH = 14;
    // Centres the column of characters vertically. With a tab height of 80, a two-character
    // caption starts at (80 − 2·14)/2 = 26.
    int y = (DockRules::kTabHeight - n * lineH) / 2;
    for (QChar c : caption) {
        p.drawText(QRect(0, y, DockRules::kTabWidth - 1, lineH), Qt::AlignCenter, QString(c));
        y += lineH;
    }
    return pm;
}

// The close button: a cross, on a raised plate while the pointer is over it.
QPixmap ClosePicture(bool hover)
{
    const qreal dpr = 2.0;
    QPixmap pm(QSize(DockRules::kCloseSide, DockRules::kCloseSide) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        p.setPen(QPen(QColor(60, 127, 177), 1));
        p.setBrush(QColor(214, 234, 252));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    }
    p.setPen(QPen(hover ? QColor(180, 0, 0) : QColor(64, 64, 64), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return pm;
}

} // namespace

ToolDock::ToolDock(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicTool6"));
    setAutoFillBackground(true);
    // Slot 0 of each array stays null; indices 1 to 3 match the tab numbers.
    for (int p = 1; p <= 3; ++p) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("PicTools%1").arg(p));
        panel->setFrameShape(QFrame::NoFrame);  // the panels have no border
        panel->hide();
        panels_[static_cast<size_t>(p)] = panel;
    }
    for (int t = 1; t <= 3; ++t) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("ImgTools%1").arg(t));
        img->resize(DockRules::kTabWidth, DockRules::kTabHeight);
        img->setCursor(Qt::PointingHandCursor);
        img->installEventFilter(this);
        tabs_[static_cast<size_t>(t)] = img;
    }
    // Face 1 is the hover picture and face 2 the normal one; slot 0 is unused. ShowCloseFace's
    // at() throws for any other index.
    closeFaces_[1] = ClosePicture(true);
    closeFaces_[2] = ClosePicture(false);
    closeButton_ = new QLabel(this);
    closeButton_->setObjectName(QStringLiteral("PicZD"));
    closeButton_->resize(DockRules::kCloseSide, DockRules::kCloseSide);
    closeButton_->setPixmap(closeFaces_[2]);
    closeButton_->setMouseTracking(true);
    closeButton_->installEventFilter(this);
    closeButton_->hide();
    PaintTabs();
    LayoutContent();
}

void ToolDock::ShowCloseFace(int face)
{
    // Skipping an unchanged face avoids resetting the pixmap on every mouse move.
    if (face == closeFace_)
        return;
    closeFace_ = face;
    closeButton_->setPixmap(closeFaces_.at(static_cast<size_t>(face)));
}

void ToolDock::SetOpenTab(int32_t zlType)
{
    if (zlType == openTab_)
        return;
    openTab_ = zlType;
    // Only the tab faces and the frame are repainted here; the panel is moved and shown only by a
    // later LayoutContent.
    PaintTabs();
    update();
}

void ToolDock::PaintTabs()
{
    // The open tab looks like part of its panel.
    const char* const captions[] = {"", "分组", "复制", "裁切"};
    for (int t = 1; t <= 3; ++t) {
        const QColor face = t == openTab_ ? palette().color(QPalette::Base) : palette().color(QPalette::Button);
        tabs_[static_cast<size_t>(t)]->setPixmap(TabPicture(QString::fromUtf8(captions[t]), face));
    }
}

void ToolDock::LayoutContent()
{
    const DockRules::Layout l = DockRules::Arrange(width(), height(), openTab_);
    for (int i = 1; i <= 3; ++i) {
        tabs_[static_cast<size_t>(i)]->setGeometry(l.tabs[static_cast<size_t>(i)]);
        // Every panel is hidden first, so at most the open one is visible afterwards.
        panels_[static_cast<size_t>(i)]->hide();
    }
    closeButton_->setGeometry(l.closeButton);
    closeButton_->setVisible(l.open);
    if (l.open) {
        // Relies on openTab_ being 1 to 3 whenever Arrange reports the dock open, because it
        // indexes the array unchecked.
        QWidget* panel = panels_[static_cast<size_t>(openTab_)];
        panel->setGeometry(l.panel);
        panel->show();
    }
    update();
}

void ToolDock::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayoutContent();
}

void ToolDock::paintEvent(QPaintEvent*)
{
    const DockRules::Layout l = DockRules::Arrange(width(), height(), openTab_);
    // A closed dock draws neither a grip nor a frame.
    if (!l.open)
        return;
    QPainter p(this);
    const QColor greys[] = {QColor(255, 255, 255), QColor(128, 128, 128)};
    for (size_t i = 0; i < l.grip.size(); ++i) {
        // The grip lines alternate white and grey, starting with white.
        p.setPen(greys[i % 2]);
        p.drawLine(l.grip[i]);
    }
    p.setPen(kFrameColour);
    for (size_t i = 0; i < 5; ++i)
        p.drawLine(l.frame[i]);
    // The sixth frame segment uses the palette's button colour instead of the frame colour.
    p.setPen(palette().color(QPalette::Button));
    p.drawLine(l.frame[5]);
}

bool ToolDock::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (watched == closeButton_) {
        if (t == QEvent::Enter || t == QEvent::MouseMove) {
            ShowCloseFace(1);
        } else if (t == QEvent::Leave) {
            ShowCloseFace(2);
        } else if (t == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            // Only a release inside the button counts, so pressing and then dragging off it
            // cancels the click.
            if (me->button() == Qt::LeftButton && closeButton_->rect().contains(me->position().toPoint()))
                emit CloseClicked();
            // Every release on the close button is consumed, whether or not it emitted the signal.
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    if (t == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        for (int i = 1; i <= 3; ++i) {
            QLabel* tab = tabs_[static_cast<size_t>(i)];
            // The same release-inside rule applies to tabs; a release outside its tab is passed
            // on.
            if (watched == tab && me->button() == Qt::LeftButton && tab->rect().contains(me->position().toPoint())) {
                emit TabClicked(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}
