#pragma once
// The text dialog "文字": typed text becomes text elements on the main
// canvas at the point where the mouse was last pressed, one element per
// character (each numbered into a free group) or one for the whole text; with
// one element selected it rewrites that element's text, font and line colour.
// Built afresh on each opening; what it computes is TextEntryRules'.
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class FrmText : public QDialog {
    Q_OBJECT
public:
    explicit FrmText(QWidget* owner = nullptr);

    // ---- controls
    QLineEdit* Text1 = nullptr;
    QRadioButton* OptCN = nullptr;   // "中文字体"
    QRadioButton* OptEN = nullptr;   // "英文字体"
    QListWidget* ListFont = nullptr;
    QLineEdit* TxtFont = nullptr;
    QLineEdit* TxtFontSize = nullptr; // "字号(cm)"
    QLineEdit* TxtSpace = nullptr;    // "问距(cm)"
    QComboBox* Combo3 = nullptr;      // "文字风格"
    QCheckBox* Check1 = nullptr;      // "空心文字"
    QCheckBox* CheckStep = nullptr;   // "逐字输入"
    QRadioButton* OptLine = nullptr;  // "线条颜色"
    QRadioButton* OptFill = nullptr;  // "填充颜色"
    QLabel* LabLinColor = nullptr;
    QLabel* LabFillColor = nullptr;
    std::array<QLabel*, 48> LabColor{};
    QFrame* SelectColor = nullptr;
    QPushButton* Command1 = nullptr;  // "取消"
    QPushButton* Command2 = nullptr;  // "确定"

    // The colours the two colour labels hold (red in the low byte).
    int32_t LineColorValue() const { return linColor_; }
    int32_t FillColorValue() const { return fillColor_; }
    // The font Text1 shows.
    QString TextFontName() const { return fontName_; }

    // ---- handlers
    // OK: places, rewrites or only moves the default group on, then closes;
    // stays open on refused input or a failure.
    void Command2_Click();
    void ListFont_Click(QListWidgetItem* item);
    void LabColor_Click(int index);
    void LabColor_MouseMove(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildForm();
    void Form_Load();
    void FillFontList(bool chinese);
    void SetTextFont(const QString& name);
    static void ShowColor(QLabel* label, int32_t color);
    // New text on the canvas (nothing selected); false when it stopped.
    bool PlaceNewText();
    void ReportFailure();

    int32_t linColor_ = 0;
    int32_t fillColor_ = 0;
    QString fontName_;
};
