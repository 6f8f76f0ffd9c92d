// The canvas's style dialogs: each shows the first selected shape's
// settings, gives the chosen ones to every selected shape as one undo step,
// and Cancel changes nothing.
#include <QApplication>

#include "TestFiles.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

#include "canvas/CanvasWindowHooks.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "canvas/dialogs/ArrowsDialog.h"
#include "canvas/Canvas.h"
#include "canvas/dialogs/ColorButton.h"
#include "canvas/dialogs/FontDialog.h"
#include "canvas/dialogs/GradientFillDialog.h"
#include "canvas/dialogs/LensDialog.h"
#include "canvas/dialogs/LineStyleDialog.h"
#include "canvas/dialogs/PatternFillDialog.h"
#include "canvas/dialogs/TextureFillDialog.h"
#include "canvas/model/TextureLibrary.h"
#include "foundation/ScriptedPrompts.h"
#include "Fonts.h"
#include "ModalAnswers.h"

namespace {


// Two selected shapes of the kind the dialog acts on, created in an undo
// step of their own, and a third one left out of the selection.
struct Scene {
    Canvas c;
    Shape a, b, outside;
    // The text flag picks text shapes for the font case and plain shapes for every other case; a
    // is selected first and b added after it, so a is the first selected shape and outside is
    // never selected.
    explicit Scene(bool text)
    {
        Shapes s = c.Page().Shapes();
        if (text) {
            a = s.AddText(QStringLiteral("霓虹"), 10, 10);
            b = s.AddText(QStringLiteral("Neon"), 10, 60);
            outside = s.AddText(QStringLiteral("x"), 80, 80);
        } else {
            a = s.AddShape(ShapeTypes::kRectangle, 0, 0, 40, 30);
            b = s.AddShape(ShapeTypes::kEllipse, 50, 0, 90, 30);
            outside = s.AddShape(ShapeTypes::kRectangle, 0, 50, 10, 60);
        }
        a.Select();
        b.AddToSelection();
        // Settling here closes the setup's undo step, so the one Undo in the main test takes back
        // only the dialog and all three shapes stay on the page.
        Settle();
    }
};

// One row per dialog, so the main test can run the same checks against each of them.
struct DialogCase {
    const char* name;
    bool text;
    // Builds the dialog, sets its controls and presses OK.
    std::function<void(Canvas&)> run;
    // The setting the dialog gave, read off a shape as text.
    std::function<QString(const Shape&)> read;
    // Built with Join like the result of read, so both sides are compared as text: Join({0x0000FF,
    // 5.0, 3}) gives "255 5 3", and a double width of 5.0 also reads as "5".
    QString expected;
};

// Each part goes through QVariant::toString and the parts are joined with single spaces, so values
// of different numeric types compare equal when their text matches.
QString Join(std::initializer_list<QVariant> parts)
{
    QStringList out;
    for (const QVariant& v : parts)
        out << v.toString();
    return out.join(QLatin1Char(' '));
}

std::vector<DialogCase> Cases()
{
    return {
        {"Lens", false,
         [](Canvas& c) {
             LensDialog d(&c);
             // The case expects list index 1 to give kLensTransparency with the lens turned on.
             d.CmbLens->setCurrentIndex(1);
             d.TxtAmount->setValue(35);
             d.accept();
         },
         [](const Shape& s) { return Join({s.LensOn(), s.Lens().LensType(), s.Lens().LensAmount()}); },
         Join({true, ShapeTypes::kLensTransparency, 35})},
        {"LineStyle", false,
         [](Canvas& c) {
             LineStyleDialog d(&c);
             d.CmdColor->SetColor(0x0000FF);
             // The value 0.5 entered here is expected to read back from the shape as a line width
             // of 5.0.
             d.TxtWidth->setValue(0.5);  // centimetres
             d.CmbDash->setCurrentIndex(3);
             d.accept();
         },
         [](const Shape& s) { return Join({s.Line().Color(), s.Line().Width(), s.Line().DashStyle()}); },
         Join({0x0000FF, 5.0, 3})},
        {"Arrows", false,
         [](Canvas& c) {
             ArrowsDialog d(&c);
             d.CmbBegin->setCurrentIndex(1);
             d.CmbEnd->setCurrentIndex(2);
             d.accept();
         },
         [](const Shape& s) { return Join({s.Line().BeginArrow(), s.Line().EndArrow()}); }, Join({1, 2})},
        {"GradientFill", false,
         [](Canvas& c) {
             GradientFillDialog d(&c);
             d.CmdColor1->SetColor(0x00FF00);
             d.CmdColor2->SetColor(0xFF0000);
             d.TxtAngle->setValue(45);
             d.accept();
         },
         [](const Shape& s) {
             return Join({s.Filled(), s.Fill().FillType(), s.Fill().Color(), s.Fill().BackColor(), s.Fill().FillAngle()});
         },
         Join({true, ShapeTypes::kFillGradient, 0x00FF00, 0xFF0000, 45.0})},
        {"PatternFill", false,
         [](Canvas& c) {
             PatternFillDialog d(&c);
             d.LstPattern->setCurrentRow(4);
             d.CmdForeColor->SetColor(0x123456);
             d.CmdBackColor->SetColor(0x654321);
             d.accept();
         },
         [](const Shape& s) {
             return Join({s.Filled(), s.Fill().FillType(), s.Fill().Pattern(), s.Fill().Color(), s.Fill().BackColor()});
         },
         Join({true, ShapeTypes::kFillPattern, 4, 0x123456, 0x654321})},
        {"TextureFill", false,
         [](Canvas& c) {
             TextureFillDialog d(&c);
             d.LstTexture->setCurrentRow(2);
             d.accept();
         },
         [](const Shape& s) {
             // Only whether the fill picture equals library texture 2, the row picked above, is
             // compared.
             return Join({s.Filled(), s.Fill().FillType(), s.Fill().Picture() == TextureLibrary::Texture(2)});
         },
         Join({true, ShapeTypes::kFillTexture, true})},
        {"Font", true,
         [](Canvas& c) {
             FontDialog d(&c);
             d.CmbFont->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
             d.TxtSize->setValue(36);
             d.ChkBold->setChecked(true);
             d.ChkItalic->setChecked(true);
             d.accept();
         },
         [](const Shape& s) {
             const TextFont f = s.Text().Font();
             return Join({f.Name(), f.Size(), f.Bold(), f.Italic()});
         },
         Join({QStringLiteral("DejaVu Sans"), 36.0, true, true})},
    };
}

// The dialogs; a test that reaches them through the canvas installs the
// canvas's hooks, and they are uninstalled after it.
class CanvasDialogs : public ::testing::Test {
protected:
    // A test that goes through the canvas installs the dialog hooks, so clearing them here keeps
    // them from reaching the next test.
    void TearDown() override
    {
        CanvasWindowHooks::ShowDialog.Clear();
        CanvasWindowHooks::Print.Clear();
    }
};

}  // namespace

TEST_F(CanvasDialogs, EachGivesItsSettingsToTheSelectionAsOneUndoStep)
{
    // The font case picks DejaVu Sans from the font list.
    const std::string noFont = MissingFont(QStringLiteral("DejaVu Sans"));
    for (const DialogCase& k : Cases()) {
        SCOPED_TRACE(k.name);
        // When DejaVu Sans is missing, only the font case is skipped; the other cases still run,
        // and the skip is reported at the end.
        if (std::string(k.name) == "Font" && !noFont.empty())
            continue;
        Scene sc(k.text);
        const QString beforeA = k.read(sc.a);
        const QString beforeB = k.read(sc.b);
        const QString beforeOutside = k.read(sc.outside);
        // Without this guard, a dialog that did nothing would still pass the equality checks after
        // accept.
        ASSERT_NE(beforeA, k.expected) << "the case must change something";

        k.run(sc.c);
        // Settling closes the dialog's undo step before Undo is called.
        Settle();
        EXPECT_EQ(k.read(sc.a), k.expected);
        EXPECT_EQ(k.read(sc.b), k.expected);
        EXPECT_EQ(k.read(sc.outside), beforeOutside) << "not selected";

        // A single Undo has to restore both a and b, which shows the dialog's changes to the whole
        // selection were recorded as one step.
        ASSERT_TRUE(sc.c.Undo());
        EXPECT_EQ(k.read(sc.a), beforeA);
        EXPECT_EQ(k.read(sc.b), beforeB);
        EXPECT_EQ(sc.c.Page().Shapes().Count(), 3) << "one undo takes back the dialog only";
        // Checking b, the second selected shape, after Redo shows that redo also covers the whole
        // selection.
        ASSERT_TRUE(sc.c.Redo());
        EXPECT_EQ(k.read(sc.b), k.expected);
    }
    if (!noFont.empty())
        GTEST_SKIP() << "every other dialog ran; the font dialog " << noFont;
}

TEST_F(CanvasDialogs, OpenWithTheFirstSelectedShapesSettings)
{
    Scene sc(false);
    // Only a is changed and b keeps its settings, so the values the dialogs show have to come from
    // a, the first selected shape.
    sc.a.Line().SetColor(0x00AA00);
    sc.a.Line().SetDashStyle(2);
    sc.a.Line().SetEndArrow(2);
    sc.a.SetLensOn(true);
    sc.a.Lens().SetLensType(ShapeTypes::kLensTransparency);
    sc.a.Lens().SetLensAmount(70);
    Settle();
    LineStyleDialog line(&sc.c);
    EXPECT_EQ(line.CmdColor->Color(), 0x00AA00);
    EXPECT_EQ(line.CmbDash->currentIndex(), 2);
    ArrowsDialog arrows(&sc.c);
    EXPECT_EQ(arrows.CmbEnd->currentIndex(), 2);
    LensDialog lens(&sc.c);
    // Index 1 is the same lens type that the Lens case sets through the dialog.
    EXPECT_EQ(lens.CmbLens->currentIndex(), 1);
    EXPECT_EQ(lens.TxtAmount->value(), 70);
}

TEST_F(CanvasDialogs, CancelOrNoSelectionChangesNothing)
{
    Scene sc(false);
    {
        // The dialog is scoped so it is gone before the check; reject drops the end arrow chosen
        // in the combo box.
        ArrowsDialog d(&sc.c);
        d.CmbEnd->setCurrentIndex(2);
        d.reject();
    }
    EXPECT_EQ(sc.a.Line().EndArrow(), 0);

    // Through the canvas: the dialog opens modal; Cancel is pressed.
    InstallCanvasDialogs();
    ModalAnswers answers;
    // The queued answer rejects the next GradientFillDialog as soon as it is shown, so the modal
    // call below returns.
    answers.Next<GradientFillDialog>([](GradientFillDialog& g) { g.reject(); });
    sc.c.GradientFillDialog();
    // One answer used means the canvas really showed the dialog, so the fill check below is not
    // passing just because nothing opened.
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_NE(sc.a.Fill().FillType(), ShapeTypes::kFillGradient);

    sc.c.Page().Selection().Clear();
    Settle();
    const int32_t before = sc.a.Line().Color();
    LineStyleDialog d(&sc.c);
    // The XOR flips all 24 colour bits, so the colour always differs from before; for example
    // 0x000000 becomes 0xFFFFFF.
    d.CmdColor->SetColor(before ^ 0xFFFFFF);
    d.accept();
    Settle();
    // With the selection cleared, accepting the dialog has no shape to change.
    EXPECT_EQ(sc.a.Line().Color(), before);
}

TEST_F(CanvasDialogs, TextureFromAPictureFileThatCannotBeLoadedIsReported)
{
    ScriptedPromptsGuard prompts;
    Prompts::FileAnswer answer;
    answer.accepted = true;
    answer.files = {QStringLiteral(LQ_TEST_DATA_DIR "/no such picture.bmp")};
    // A scripted, accepted file answer names a picture that does not exist, so clicking Load
    // reaches the failing load without a real file dialog.
    prompts->fileAnswers.push_back(answer);
    Scene sc(false);
    TextureFillDialog d(&sc.c);
    const int count = d.LstTexture->count();
    d.CmdLoad->click();
    EXPECT_EQ(d.LstTexture->count(), count);
    // The failure is shown as exactly one message, and the texture list keeps its size.
    ASSERT_EQ(prompts->Messages().size(), 1);
}
