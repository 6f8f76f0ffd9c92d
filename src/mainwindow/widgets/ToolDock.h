#pragma once
// The tool dock PicTool6 on the right edge of the main window: three tab
// images on its right edge (ImgTools 1..3), the close button PicZD with its
// two pictures (ImgZD 1 under the pointer, 2 normal), the three panels
// PicTools(1..3), the frame round the open panel and the grip at the top.
// It reports clicks on the tabs and on the close button; the open tab and
// the dock's width are the main window's.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;

class ToolDock : public QWidget {
    Q_OBJECT
public:
    explicit ToolDock(QWidget* parent = nullptr);

    QWidget* Panel(int i) const { return panels_.at(static_cast<size_t>(i)); }
    QLabel* Tab(int i) const { return tabs_.at(static_cast<size_t>(i)); }
    QLabel* CloseButton() const { return closeButton_; }
    // ImgZD(1) (pointer over the close button) or ImgZD(2) is shown.
    int CloseFace() const { return closeFace_; }
    void ShowCloseFace(int face);

    int32_t OpenTab() const { return openTab_; }
    // The tab whose panel the frame holds; the layout follows.
    void SetOpenTab(int32_t zlType);
    // Places the tabs, the close button and the open panel for the dock's
    // present size, and shows the open panel.
    void LayoutContent();

signals:
    void TabClicked(int i);
    void CloseClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The tab pictures, the open one in its panel's colour.
    void PaintTabs();
    std::array<QWidget*, 4> panels_{};
    std::array<QLabel*, 4> tabs_{};
    QLabel* closeButton_ = nullptr;
    std::array<QPixmap, 3> closeFaces_;  // ImgZD(1), ImgZD(2)
    int closeFace_ = 2;
    int32_t openTab_ = 0;
};
