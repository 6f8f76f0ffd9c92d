/*
 * Builds and runs the modal text dialog: a text box, Chinese or Western font lists, settings for
 * size, spacing and style, and a palette of colour cells that sets the line or fill colour.
 * Form_Load fills it from the drawing state, and from the element itself when exactly one text
 * element is selected. OK comes from the button or from releasing Enter in the text box.
 * Command2_Click then does one of three things: it edits the selected element, it only moves the
 * default group on, or it places new text at the last mouse position through PlaceNewText, whole
 * or one element per character. The chosen colours and font wait in linColor_, fillColor_ and
 * fontName_ until then.
 */
#include "mainwindow/widgets/FrmText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "mainwindow/RedrawOff.h"
#include "canvas/LineFormat.h"
#include "canvas/Selection.h"
#include "canvas/Shape.h"
#include "canvas/ShapeRange.h"
#include "canvas/model/ShapeTypes.h"
#include "canvas/Shapes.h"
#include "canvas/TextFont.h"
#include "canvas/TextFrame.h"
#include "core/MainCanvasObjects.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/TextEntryRules.h"

namespace {

// Cells are 16 pixels wide with a step of 20, which leaves a 4-pixel gap between them, inside a
// 4-pixel margin.
constexpr int kCell = 16;      // a palette cell, pixels
constexpr int kCellStep = 20;  // from one cell to the next
constexpr int kCellMargin = 4;

// One message serves both an unusable font size and an unusable spacing.
void InvalidNumber()
{
    MsgBox(QStringLiteral("必须输入有效的数字!"), Prompts::Ok, Prompts::Icon::Critical);
}

}  // namespace

FrmText::FrmText(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmText"));
    setWindowTitle(QStringLiteral("文字"));
    setModal(true);
    BuildForm();
    Form_Load();
}

void FrmText::BuildForm()
{
    auto* root = new QVBoxLayout(this);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumHeight(40);
    // Text1 is watched so that releasing Enter in it runs OK.
    Text1->installEventFilter(this);
    root->addWidget(Text1);

    auto* middle = new QHBoxLayout;
    root->addLayout(middle);

    // Fonts.
    auto* fontBox = new QGroupBox(QStringLiteral("字体"), this);
    auto* fontLayout = new QGridLayout(fontBox);
    OptCN = new QRadioButton(QStringLiteral("中文字体"), fontBox);
    OptCN->setObjectName(QStringLiteral("OptCN"));
    OptEN = new QRadioButton(QStringLiteral("英文字体"), fontBox);
    OptEN->setObjectName(QStringLiteral("OptEN"));
    ListFont = new QListWidget(fontBox);
    ListFont->setObjectName(QStringLiteral("ListFont"));
    ListFont->setMinimumSize(180, 160);
    TxtFont = new QLineEdit(fontBox);
    TxtFont->setObjectName(QStringLiteral("TxtFont"));
    // The name can only change through SetTextFont, which a list click or Form_Load calls.
    TxtFont->setReadOnly(true);
    fontLayout->addWidget(OptCN, 0, 0);
    fontLayout->addWidget(OptEN, 0, 1);
    fontLayout->addWidget(ListFont, 1, 0, 1, 2);
    fontLayout->addWidget(TxtFont, 2, 0, 1, 2);
    middle->addWidget(fontBox);

    // Size, spacing, style.
    auto* right = new QVBoxLayout;
    middle->addLayout(right);
    auto* sizeBox = new QGroupBox(QStringLiteral("文字设置"), this);
    auto* sizeLayout = new QGridLayout(sizeBox);
    TxtFontSize = new QLineEdit(sizeBox);
    TxtFontSize->setObjectName(QStringLiteral("TxtFontSize"));
    TxtSpace = new QLineEdit(sizeBox);
    TxtSpace->setObjectName(QStringLiteral("TxtSpace"));
    Combo3 = new QComboBox(sizeBox);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    // The combo is editable, so a typed style name reaches ApplyStyleName through currentText just
    // like a listed one.
    Combo3->setEditable(true);
    Combo3->addItems(TextEntryRules::StyleNames());
    Check1 = new QCheckBox(QStringLiteral("空心文字"), sizeBox);
    Check1->setObjectName(QStringLiteral("Check1"));
    CheckStep = new QCheckBox(QStringLiteral("逐字输入"), sizeBox);
    CheckStep->setObjectName(QStringLiteral("CheckStep"));
    sizeLayout->addWidget(new QLabel(QStringLiteral("字号(cm)"), sizeBox), 0, 0);
    sizeLayout->addWidget(TxtFontSize, 0, 1);
    sizeLayout->addWidget(new QLabel(QStringLiteral("问距(cm)"), sizeBox), 1, 0);
    sizeLayout->addWidget(TxtSpace, 1, 1);
    sizeLayout->addWidget(new QLabel(QStringLiteral("文字风格"), sizeBox), 2, 0);
    sizeLayout->addWidget(Combo3, 2, 1);
    sizeLayout->addWidget(Check1, 3, 0, 1, 2);
    sizeLayout->addWidget(CheckStep, 4, 0, 1, 2);
    right->addWidget(sizeBox);

    // Colours.
    auto* colorBox = new QGroupBox(QStringLiteral("颜色"), this);
    auto* colorLayout = new QGridLayout(colorBox);
    OptLine = new QRadioButton(QStringLiteral("线条颜色"), colorBox);
    OptLine->setObjectName(QStringLiteral("OptLine"));
    OptFill = new QRadioButton(QStringLiteral("填充颜色"), colorBox);
    OptFill->setObjectName(QStringLiteral("OptFill"));
    LabLinColor = new QLabel(colorBox);
    LabLinColor->setObjectName(QStringLiteral("LabLinColor"));
    LabFillColor = new QLabel(colorBox);
    LabFillColor->setObjectName(QStringLiteral("LabFillColor"));
    for (QLabel* l : {LabLinColor, LabFillColor}) {
        l->setFixedSize(40, 18);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
    }
    colorLayout->addWidget(OptLine, 0, 0);
    colorLayout->addWidget(LabLinColor, 0, 1);
    colorLayout->addWidget(OptFill, 1, 0);
    colorLayout->addWidget(LabFillColor, 1, 1);

    auto* palette = new QWidget(colorBox);
    palette->setObjectName(QStringLiteral("PicPalette"));
    // The size fits 8 columns by 6 rows: 8 × 20 + 2 × 4 − 4 = 164 pixels wide and 6 × 20 + 8 − 4 =
    // 124 pixels high.
    palette->setFixedSize(8 * kCellStep + 2 * kCellMargin - (kCellStep - kCell),
                          6 * kCellStep + 2 * kCellMargin - (kCellStep - kCell));
    SelectColor = new QFrame(palette);
    SelectColor->setObjectName(QStringLiteral("SelectColor"));
    SelectColor->setFrameShape(QFrame::Box);
    SelectColor->setLineWidth(1);
    // The selection frame starts 2 pixels outside the first cell, so the frame is 20 × 20 around a
    // 16-pixel square.
    SelectColor->setGeometry(kCellMargin - 2, kCellMargin - 2, kCell + 4, kCell + 4);
    for (int i = 0; i < TextEntryRules::kPaletteCells; ++i) {
        auto* cell = new QLabel(palette);
        cell->setObjectName(QStringLiteral("LabColor%1").arg(i));
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        cell->setGeometry(kCellMargin + TextEntryRules::PaletteColumn(i) * kCellStep,
                          kCellMargin + TextEntryRules::PaletteRow(i) * kCellStep, kCell, kCell);
        // eventFilter reads the "cell" property to tell a palette cell from other watched objects
        // and to find its index.
        cell->setProperty("cell", i);
        cell->installEventFilter(this);
        ShowColor(cell, TextEntryRules::PaletteColor(i));
        LabColor[static_cast<size_t>(i)] = cell;
    }
    colorLayout->addWidget(palette, 2, 0, 1, 2);
    right->addWidget(colorBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command2 = new QPushButton(QStringLiteral("确定"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("取消"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Enter in the text box is taken on its release (below); no default
    // button, so a press of Enter elsewhere does not close the dialog.
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    root->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &FrmText::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // toggled fires for the button turning off as well as on. Refilling only on turning on fills
    // the list once per switch.
    connect(OptCN, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            FillFontList(true);
    });
    connect(OptEN, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            FillFontList(false);
    });
    connect(ListFont, &QListWidget::itemClicked, this, &FrmText::ListFont_Click);
}

void FrmText::Form_Load()
{
    zlDrawClass& d = Draw();
    // The line colour starts as pure red, not the drawing's line colour. The fill colour starts as
    // the drawing's fill colour.
    linColor_ = TextEntryRules::Rgb(255, 0, 0);
    fillColor_ = d.Fcolor;
    QString font = TextEntryRules::DefaultTextFont();

    // The defaults are spacing 10, the first style, not hollow, one element per character, and
    // palette clicks going to the line colour.
    TxtSpace->setText(QStringLiteral("10"));
    Combo3->setCurrentIndex(0);
    Check1->setChecked(false);
    CheckStep->setChecked(true);
    OptLine->setChecked(true);

    const ::ShapeRange sel = CanvasSelection().ShapeRange();
    if (sel.Count() == 1 && sel.ShapeKind() == ShapeTypes::kKindText) {
        // Editing the one text element selected.
        Text1->setText(sel.Text().Value());
        // An element without a font name keeps the default font.
        const QString own = sel.Text().Font().Name();
        if (!own.isEmpty())
            font = own;
        linColor_ = sel.Line().Color();
        // With one element selected, Command2_Click never reads the size box, so the box is
        // emptied and disabled.
        TxtFontSize->clear();
        TxtFontSize->setEnabled(false);
    } else {
        // Otherwise the drawing's current text size is shown, as converted by SizeBoxValue.
        TxtFontSize->setText(QString::number(TextEntryRules::SizeBoxValue(d.textFontSize)));
    }
    SetTextFont(font);
    ShowColor(LabLinColor, linColor_);
    ShowColor(LabFillColor, fillColor_);
    // OptCN starts unchecked, so checking it here fires toggled, which fills the list.
    OptCN->setChecked(true);  // fills ListFont with the Chinese fonts
}

void FrmText::FillFontList(bool chinese)
{
    ListFont->clear();
    ListFont->addItems(chinese ? TextEntryRules::CjkFontNames()
                               : TextEntryRules::WesternFontNames());
}

void FrmText::SetTextFont(const QString& name)
{
    fontName_ = name;
    QFont f = Text1->font();
    // The text box previews the chosen family at a fixed 16 points; only the name is kept for
    // later use.
    f.setFamilies({name});
    f.setPointSize(16);
    Text1->setFont(f);
    TxtFont->setText(name);
}

void FrmText::ShowColor(QLabel* label, int32_t color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, CanvasUnits::ToQColor(color));
    label->setPalette(p);
    // The colour is also stored as the label's "color" property, next to its shown background.
    label->setProperty("color", color);
}

void FrmText::ListFont_Click(QListWidgetItem* item)
{
    if (item)
        SetTextFont(item->text());
}

void FrmText::LabColor_MouseMove(int index)
{
    const QLabel* cell = LabColor.at(static_cast<size_t>(index));
    // The frame is moved 2 pixels up and left of the cell, so it surrounds the cell as it does in
    // BuildForm.
    SelectColor->move(cell->x() - 2, cell->y() - 2);
}

void FrmText::LabColor_Click(int index)
{
    const int32_t c = TextEntryRules::PaletteColor(index);
    // The colour goes to whichever option is checked; if neither is checked, the click changes
    // nothing.
    if (OptLine->isChecked()) {
        linColor_ = c;
        ShowColor(LabLinColor, c);
    } else if (OptFill->isChecked()) {
        fillColor_ = c;
        ShowColor(LabFillColor, c);
    }
}

bool FrmText::eventFilter(QObject* watched, QEvent* e)
{
    // Enter is taken on its release in Text1 only and is consumed there. The dialog may already be
    // accepted when this returns.
    if (watched == Text1 && e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2_Click();
            return true;
        }
    }
    // Only palette cells carry the "cell" property. Entering or moving over a cell moves the
    // frame, a press picks its colour, and the event is passed on in every case.
    const QVariant cell = watched->property("cell");
    if (cell.isValid()) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove)
            LabColor_MouseMove(cell.toInt());
        else if (e->type() == QEvent::MouseButtonPress)
            LabColor_Click(cell.toInt());
    }
    return QDialog::eventFilter(watched, e);
}

void FrmText::ReportFailure()
{
    MsgBox(QStringLiteral("错误"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
    // Filled and hLine are set back to the values that per-character placement restores. A failure
    // therefore leaves new shapes plain, not hollow or filled.
    Draw().Filled = false;
    Draw().hLine = true;
    Draw().ApplyNewShapeDefaults();
}

void FrmText::Command2_Click()
{
    zlDrawClass& d = Draw();
    const ::ShapeRange sel = CanvasSelection().ShapeRange();
    const int selected = sel.Count();

    // The selection count chooses the branch: one element is edited, two or more only move the
    // default group on, and zero places new text.
    if (selected == 1) {
        // The selected element takes the text, the font and the line colour.
        // Nothing new is made, so no free group is needed.
        sel.Text().SetValue(Text1->text());
        sel.Text().Font().SetName(fontName_);
        sel.Line().SetColor(linColor_);
    } else if (selected >= 2) {
        // Nothing is made: only the default group moves on to a free one.
        if (!Grouping().SetVacancyZuAsDefault())
            return;
    } else {
        // If placing fails, the dialog stays open with its message already shown.
        if (!PlaceNewText())
            return;
        // The group just filled is no longer free: the next one becomes the
        // default (its message, if none is left, is only for information).
        Grouping().SetVacancyZuAsDefault();
    }
    d.isChange = true;
    accept();
}

bool FrmText::PlaceNewText()
{
    zlDrawClass& d = Draw();
    // LeadingNumber reads the number at the start of the box text. FontSizeFromBox turns it into a
    // point size, or refuses it with nullopt.
    const double size = LeadingNumber(TxtFontSize->text());
    const std::optional<int32_t> points = TextEntryRules::FontSizeFromBox(size);
    if (!points) {
        InvalidNumber();
        TxtFontSize->setFocus();
        return false;
    }
    const bool perCharacter = CheckStep->isChecked();
    const double spacing = LeadingNumber(TxtSpace->text());
    // Spacing is only checked in per-character mode, because only NextX uses it.
    if (perCharacter && !TextEntryRules::SpacingUsable(spacing)) {
        InvalidNumber();
        TxtSpace->setFocus();
        return false;
    }
    // A free group is needed before anything is placed; if there is none, this returns without a
    // message of its own.
    if (!Grouping().SetVacancyZuAsDefault())
        return false;

    Canvas* canvas = CanvasControl();
    // The insertion point is computed from the last mouse position stored in Draw(). Nothing is
    // placed without both a canvas and a point.
    const auto point = TextEntryRules::InsertionPoint(canvas, d.mouseX, d.mouseY);
    if (!canvas || !point) {
        ReportFailure();
        return false;
    }
    // These values are written before ApplyNewShapeDefaults and AddText, so each new element takes
    // them.
    d.Fcolor = fillColor_;
    d.LineColor = linColor_;
    d.textFont = fontName_;
    d.textFontSize = *points;
    const QString text = Text1->text();

    if (!perCharacter) {
        // An empty text would make an invisible element that takes a number.
        if (!text.isEmpty()) {
            // In whole-text mode an empty text places nothing but still returns true, so the
            // dialog closes.
            d.ApplyNewShapeDefaults();
            CanvasShapes().AddText(text, point->first, point->second);
        }
        return true;
    }

    // The style name sets XieTi and CuTi, and only in per-character mode.
    TextEntryRules::ApplyStyleName(Combo3->currentText(), d.XieTi, d.CuTi);
    // Unless hollow text is checked, each character is placed filled and without outline. The
    // lines after the loop restore both values.
    if (!Check1->isChecked()) {
        d.Filled = true;
        d.hLine = false;
    }
    d.ApplyNewShapeDefaults();
    bool ok = true;
    {
        // Off while the characters are added; back on without a refresh.
        const RedrawOff redrawOff(canvas, false);
        const QStringList characters = TextEntryRules::Characters(text);
        int32_t x = point->first;
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const QString& c = characters.at(i);
            // Each character becomes its own text element on the same y, starting at the insertion
            // point.
            CanvasShapes().AddText(c, x, point->second);
            // No step is computed after the last character. For "AB", A is placed at x, NextX
            // gives B's x from A's code point, the size and the spacing, then B is placed and the
            // loop ends.
            if (i + 1 == characters.size())
                break;
            const std::optional<int32_t> next =
                TextEntryRules::NextX(x, c.toUcs4().value(0), size, spacing);
            // If no next position can be computed, placement stops; the characters already added
            // stay on the canvas, and ReportFailure runs.
            if (!next) {
                ok = false;
                break;
            }
            x = *next;
        }
    }
    if (!ok) {
        ReportFailure();
        return false;
    }
    // The restore runs only on success; the failure path gets the same values through
    // ReportFailure.
    d.Filled = false;
    d.hLine = true;
    d.ApplyNewShapeDefaults();
    return true;
}
