#pragma once
// A push button drawn from three 88 x 21 faces (normal, pointer over it,
// pressed), with a caption and a small icon placed at pixel offsets.
// Raises Click when clicked with the left button.
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

class zlButton : public QWidget {
    Q_OBJECT
public:
    enum FaceIndex { FaceNormal = 0, FaceHover = 1, FacePressed = 2 };

    // A new button: "Button", icon at (7, 2), caption at (0, 5).
    explicit zlButton(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& v);
    int32_t TextLeft() const { return textLeft_; }
    void SetTextLeft(int32_t v);
    int32_t TextTop() const { return textTop_; }
    void SetTextTop(int32_t v);
    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& v);
    int32_t PicLeft() const { return picLeft_; }
    void SetPicLeft(int32_t v);
    int32_t PicTop() const { return picTop_; }
    void SetPicTop(int32_t v);

    // The properties stored with the window that holds the button, under
    // "Text", "TextLeft", "Picture", "PicLeft", "PicTop", "TextTop". Reading
    // takes the default of each one that is absent ("zlButton", 0, none, 7,
    // 2, 5); writing leaves out those equal to their default.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    // The face shown (one of the three ImgButton pictures).
    FaceIndex Face() const { return face_; }
    const QPixmap& ImgButton(int index) const { return faces_.at(index); }
    // The icon, which lets every mouse event through to the button.
    QLabel& ImgPic() const { return *imgPic_; }

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void setFace(FaceIndex f);
    void PlacePicture();

    std::array<QPixmap, 3> faces_;
    QLabel* imgPic_ = nullptr;
    FaceIndex face_ = FaceNormal;
    bool leftDown_ = false;  // a left press that a release may turn into a click

    QString text_;
    int32_t textLeft_ = 0;
    QPixmap picture_;
    int32_t picLeft_ = 7;
    int32_t picTop_ = 2;
    int32_t textTop_ = 5;
};
