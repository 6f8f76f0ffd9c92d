#pragma once
// The splash window: borderless, topmost, closes itself after 6000 ms or at
// the first click.
#include <QDialog>
#include <QTimer>

class FrmLogo : public QDialog {
    Q_OBJECT
public:
    explicit FrmLogo(QWidget* parent = nullptr);
    QTimer& Timer1() { return timer1_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void onTimer1();
    QTimer timer1_;
};
