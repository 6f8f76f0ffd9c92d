/*
 * A custom-drawn button. Three pixmap faces are built once in the constructor, and the mouse
 * handlers switch face_ between them, each switch repainting. paintEvent fills the background,
 * draws the current face at the top left, then draws the caption. The icon is a child QLabel that
 * PlacePicture moves and resizes whenever the picture or its offsets change. leftDown_ ties a left
 * press to the next release, which raises Click only when it happens inside the button.
 */
#include "core/widgets/zlButton.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFaceWidth = 88;
constexpr int kFaceHeight = 21;

// One face: a rounded plate with a gradient from top to bottom.
QPixmap makeFace(const QColor& top, const QColor& bottom, const QColor& border, bool sunken)
{
    QPixmap pm(kFaceWidth, kFaceHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the 1-pixel border on pixel centres, so antialiasing draws it
    // sharp.
    const QRectF r = QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // A sunken face swaps the two colours, so its bottom colour runs along the top.
    g.setColorAt(0, sunken ? bottom : top);
    g.setColorAt(1, sunken ? top : bottom);
    p.setPen(QPen(border, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    // A light edge at the top of a raised face, a dark one on a sunken face.
    p.setPen(QPen(sunken ? border.darker(130) : QColor(255, 255, 255, 170), 1));
    p.drawLine(QPointF(r.left() + 3, r.top() + 1), QPointF(r.right() - 3, r.top() + 1));
    return pm;
}

} // namespace

zlButton::zlButton(QWidget* parent)
    : QWidget(parent)
    , text_(QStringLiteral("Button"))
{
    faces_[FaceNormal] = makeFace(QColor(246, 246, 246), QColor(212, 212, 212), QColor(128, 128, 128), false);
    faces_[FaceHover] = makeFace(QColor(234, 246, 255), QColor(176, 214, 246), QColor(60, 127, 177), false);
    faces_[FacePressed] = makeFace(QColor(196, 226, 250), QColor(140, 190, 232), QColor(44, 98, 139), true);

    setMouseTracking(true);
    imgPic_ = new QLabel(this);
    imgPic_->setObjectName(QStringLiteral("ImgPic"));
    // Mouse events pass through the icon, so presses over it still reach the button.
    imgPic_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // 9 x 13 is the icon's size until a picture is set; PlacePicture then resizes it to the
    // picture.
    imgPic_->resize(9, 13);
    face_ = FaceNormal;
    PlacePicture();
}

QSize zlButton::sizeHint() const
{
    return {kFaceWidth, kFaceHeight};
}

void zlButton::SetText(const QString& v)
{
    text_ = v;
    update();
}

void zlButton::SetTextLeft(int32_t v)
{
    textLeft_ = v;
    update();
}

void zlButton::SetTextTop(int32_t v)
{
    textTop_ = v;
    update();
}

void zlButton::SetPicture(const QPixmap& v)
{
    picture_ = v;
    PlacePicture();
}

void zlButton::SetPicLeft(int32_t v)
{
    picLeft_ = v;
    PlacePicture();
}

void zlButton::SetPicTop(int32_t v)
{
    picTop_ = v;
    PlacePicture();
}

void zlButton::PlacePicture()
{
    imgPic_->move(picLeft_, picTop_);
    imgPic_->setPixmap(picture_);
    // A null picture clears the label's pixmap but leaves the label's size as it was.
    if (!picture_.isNull())
        imgPic_->resize(picture_.deviceIndependentSize().toSize());
}

void zlButton::ReadProperties(const QVariantMap& bag)
{
    // The constructor's caption is "Button", but reading a bag with no Text gives "zlButton".
    text_ = bag.value(QStringLiteral("Text"), QStringLiteral("zlButton")).toString();
    textLeft_ = bag.value(QStringLiteral("TextLeft"), 0).toInt();
    picture_ = bag.value(QStringLiteral("Picture")).value<QPixmap>();
    picLeft_ = bag.value(QStringLiteral("PicLeft"), 7).toInt();
    picTop_ = bag.value(QStringLiteral("PicTop"), 2).toInt();
    textTop_ = bag.value(QStringLiteral("TextTop"), 5).toInt();
    PlacePicture();
    update();
}

QVariantMap zlButton::WriteProperties() const
{
    QVariantMap bag;
    // The defaults left out here are the ones ReadProperties takes, so writing and then reading
    // gives back the same values.
    if (text_ != QLatin1String("zlButton"))
        bag.insert(QStringLiteral("Text"), text_);
    if (textLeft_ != 0)
        bag.insert(QStringLiteral("TextLeft"), textLeft_);
    if (!picture_.isNull())
        bag.insert(QStringLiteral("Picture"), picture_);
    if (picLeft_ != 7)
        bag.insert(QStringLiteral("PicLeft"), picLeft_);
    if (picTop_ != 2)
        bag.insert(QStringLiteral("PicTop"), picTop_);
    if (textTop_ != 5)
        bag.insert(QStringLiteral("TextTop"), textTop_);
    return bag;
}

void zlButton::setFace(FaceIndex f)
{
    if (face_ == f)
        return;
    face_ = f;
    update();
}

void zlButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is filled first because the faces' rounded corners are transparent.
    p.fillRect(rect(), palette().button());
    p.drawPixmap(0, 0, faces_.at(face_));
    // The caption, its top at (TextLeft, TextTop).
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    // drawText places the baseline, so the ascent is added to make TextTop the top of the text.
    // With TextTop 5 and an ascent of 12, the baseline sits at y 17.
    p.drawText(QPoint(textLeft_, textTop_ + fontMetrics().ascent()), text_);
}

void zlButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    // The right and bottom edges count as inside (<= width, <= height).
    const bool inside = pos.x() >= 0 && pos.x() <= width() && pos.y() >= 0 && pos.y() <= height();
    if (!inside) {
        setFace(FaceNormal);
        return;
    }
    // Held with the left button alone (pressed here), the face stays as it is.
    if (e->buttons() != Qt::LeftButton && face_ != FaceHover)
        setFace(FaceHover);
}

void zlButton::leaveEvent(QEvent*)
{
    // While a button is held the moves outside still arrive here; without
    // one, leaving is the pointer's move outside.
    setFace(FaceNormal);
}

void zlButton::mousePressEvent(QMouseEvent* e)
{
    // Any mouse button shows the pressed face, but only a left press can lead to a click.
    setFace(FacePressed);
    if (e->button() == Qt::LeftButton)
        leftDown_ = true;
}

void zlButton::mouseReleaseEvent(QMouseEvent* e)
{
    // A release always shows hover, even outside the button; the next move or the leave event
    // resets it to normal.
    setFace(FaceHover);
    // The click is decided before leftDown_ is cleared. A release outside the rect, or of another
    // button, raises nothing.
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        leftDown_ = false;
    if (click)
        emit Click();
}

void zlButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    setFace(FacePressed);
    // The second press of a double click makes no click of its own.
    if (e->button() == Qt::LeftButton)
        leftDown_ = false;
}
