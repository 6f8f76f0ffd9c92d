/*
 * Drives the button with mouse and leave events sent straight to it. It checks which of its three
 * faces shows and when Click is emitted, then checks its default look and its property storage.
 * send builds a mouse event at a widget point, with the global position mapped from it. move is a
 * MouseMove that changes no button and has the given buttons held.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

#include "core/widgets/zlButton.h"

namespace {

void send(zlButton& b, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // sendEvent delivers at once, so the face can be read right after each call.
    QMouseEvent e(type, QPointF(pos), QPointF(b.mapToGlobal(pos)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &e);
}

void move(zlButton& b, QPoint pos, Qt::MouseButtons held = Qt::NoButton)
{
    send(b, QEvent::MouseMove, pos, Qt::NoButton, held);
}

struct ButtonFixture : ::testing::Test {
    void SetUp() override
    {
        // 88 by 21 matches the default face images; in (40, 10) lies inside and out (120, 10) lies
        // past the right edge.
        button.resize(88, 21);
        button.show();
    }
    zlButton button;
    const QPoint in{40, 10};
    const QPoint out{120, 10};
};

} // namespace

TEST_F(ButtonFixture, PressAndDragOutShowsPressedThenNormal)
{
    QSignalSpy clicks(&button, &zlButton::Click);
    EXPECT_EQ(button.Face(), zlButton::FaceNormal);
    move(button, in);
    EXPECT_EQ(button.Face(), zlButton::FaceHover);
    // The button is hovered, then pressed by a left press. Moving within keeps it pressed, leaving
    // drops it to normal, and a release outside emits no click.
    send(button, QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(button.Face(), zlButton::FacePressed);
    move(button, {60, 12}, Qt::LeftButton);
    EXPECT_EQ(button.Face(), zlButton::FacePressed);
    move(button, out, Qt::LeftButton);
    EXPECT_EQ(button.Face(), zlButton::FaceNormal);
    send(button, QEvent::MouseButtonRelease, out, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 0);
    // The edges belong to the button.
    move(button, {88, 21});
    EXPECT_EQ(button.Face(), zlButton::FaceHover);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.Face(), zlButton::FaceNormal);
}

TEST_F(ButtonFixture, HoverFaceUnlessTheLeftButtonAloneIsHeld)
{
    // Entering with the left button alone held gives no hover face; the other mixes tried do.
    move(button, in, Qt::LeftButton);
    EXPECT_EQ(button.Face(), zlButton::FaceNormal);
    move(button, in, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(button.Face(), zlButton::FaceHover);
    move(button, out);
    move(button, in, Qt::RightButton);
    EXPECT_EQ(button.Face(), zlButton::FaceHover);
}

TEST_F(ButtonFixture, ClickOnLeftReleaseInside)
{
    QSignalSpy clicks(&button, &zlButton::Click);
    send(button, QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
    send(button, QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(button.Face(), zlButton::FaceHover);
    EXPECT_EQ(clicks.count(), 1);
    // The second press of a double click shows the pressed face, no click.
    send(button, QEvent::MouseButtonDblClick, in, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(button.Face(), zlButton::FacePressed);
    send(button, QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);
    // A right press shows the pressed face too, and its release emits no click.
    send(button, QEvent::MouseButtonPress, in, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(button.Face(), zlButton::FacePressed);
    send(button, QEvent::MouseButtonRelease, in, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(zlButton, PropertiesAndStorage)
{
    zlButton fresh;
    EXPECT_EQ(fresh.Text(), QStringLiteral("Button"));
    EXPECT_EQ(fresh.ImgButton(0).size(), QSize(88, 21));
    // Image 0 differs from image 1, and image 1 from image 2.
    EXPECT_NE(fresh.ImgButton(0).toImage(), fresh.ImgButton(1).toImage());
    EXPECT_NE(fresh.ImgButton(1).toImage(), fresh.ImgButton(2).toImage());
    // The picture label lets mouse events through to the button.
    EXPECT_TRUE(fresh.ImgPic().testAttribute(Qt::WA_TransparentForMouseEvents));

    zlButton stored;
    // Reading an empty property set applies the stored defaults, whose text differs from a fresh
    // button's.
    stored.ReadProperties({});
    EXPECT_EQ(stored.Text(), QStringLiteral("zlButton"));
    EXPECT_EQ(stored.TextLeft(), 0);
    EXPECT_EQ(stored.TextTop(), 5);
    EXPECT_EQ(stored.PicLeft(), 7);
    EXPECT_EQ(stored.PicTop(), 2);
    EXPECT_TRUE(stored.Picture().isNull());
    // With only default values, nothing is written.
    EXPECT_TRUE(stored.WriteProperties().isEmpty());

    QPixmap icon(9, 13);
    icon.fill(Qt::red);
    stored.SetText(QStringLiteral("设为轮廓"));
    stored.SetTextLeft(30);
    stored.SetPicture(icon);
    stored.SetPicLeft(8);
    // The picture label sits at PicLeft, PicTop and takes the picture's own size.
    EXPECT_EQ(stored.ImgPic().pos(), QPoint(8, 2));
    EXPECT_EQ(stored.ImgPic().size(), QSize(9, 13));

    zlButton copy;
    // The changed text, offsets and picture carry through a write and a read into a new button.
    copy.ReadProperties(stored.WriteProperties());
    EXPECT_EQ(copy.Text(), QStringLiteral("设为轮廓"));
    EXPECT_EQ(copy.TextLeft(), 30);
    EXPECT_EQ(copy.PicLeft(), 8);
    EXPECT_EQ(copy.ImgPic().pos(), QPoint(8, 2));
    EXPECT_EQ(copy.Picture().toImage(), icon.toImage());
}
