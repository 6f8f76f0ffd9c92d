// The three group dialogs driven as a user drives them (offscreen, QTest):
// the numbering they give, the group types they set, the rules of their
// boxes and up-downs, and the input they refuse.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "HangLimit.h"
#include "ProjectFixture.h"
#include "canvas/Canvas.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/widgets/FrmAutoNumber.h"
#include "core/widgets/FrmZuHao.h"
#include "core/widgets/FrmZuType.h"
#include "core/GroupNumbering.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "core/widgets/UpDown.h"
#include "core/zlDrawClass.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"

namespace {

using Lamp = std::pair<int32_t, int32_t>;  // (Zu, Hao)

// Fixture for the numbering and type dialogs. Each test starts with a fresh session and project,
// filled name tables, an initialised group model and drawing objects bound to this canvas. Hooks
// record the group of every DelAni call and count AddTree calls, so the tests can see the side
// effects of accepting a dialog.
class GroupDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The session is reset and its retired objects collected before the new project is made.
        // This lets tests call SetUp again inside a loop to start each case over.
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        NameTables().Fill();
        Grouping().Init();
        Draw().CreateObjects(&canvas);
        // Only the group argument is recorded; the second argument is not kept.
        zlGroupingClass::DelAniHook.Set([this](int32_t zu, int32_t) { delAni.push_back(zu); });
        GroupNumbering::AddTreeHook.Set([this] { ++addTree; });
        // The canvas starts empty, so the only shapes are the ones AddLamps draws.
        canvas.Page().Shapes().DeleteAll();
        delAni.clear();
        addTree = 0;
    }
    void TearDown() override
    {
        // Clears every hook this fixture sets, plus the zlFilesClass hooks and flag, so that none
        // of them outlives the test.
        zlGroupingClass::MainCanvasHook.Clear();
        zlGroupingClass::DelAniHook.Clear();
        zlFilesClass::SaveDocumentHook.Clear();
        zlFilesClass::LoadDocumentHook.Clear();
        zlFilesClass::DeleteAllShapesHook.Clear();
        zlFilesClass::DrawChangeFlag.Clear();
        GroupNumbering::AddTreeHook.Clear();
        Session::Reset();
        Session::CollectRetired();
    }
    // The lamp numbers the animation store holds for group zu.
    static std::vector<int32_t> StoredLampNumbers(int32_t zu)
    {
        // Element 0 is skipped because lists start at 1. A store that is not one-dimensional gives
        // an empty vector.
        std::vector<int32_t> v;
        const DynArray<int32_t>& numbers = MainData().Groups(zu).LampNumbers;
        if (numbers.Dims() == 1)
            for (int32_t l = 1; l <= numbers.UBound(); ++l)
                v.push_back(numbers(l));
        return v;
    }

    // n new elements in group zu (numbers 1..n) of the given type; selected
    // in drawing order.
    std::vector<int32_t> AddLamps(int n, int32_t zu, int32_t type = 0)
    {
        std::vector<int32_t> ids;
        for (int i = 0; i < n; ++i) {
            // Each rectangle is offset by i, and its ID is kept for checks and selection.
            const int32_t id = canvas.Page().Shapes().AddShape(ShapeTypes::kRectangle, 10 + i, 10, 20 + i, 20).ID();
            // i % 500 + 1 keeps numbers inside 1..500. With 501 elements, the last one gets number
            // 1 again.
            EXPECT_TRUE(Grouping().Add(id, zu, i % 500 + 1));
            ids.push_back(id);
        }
        // The type is set after the adds, and the change flag is then cleared. Checks on isChange
        // therefore see only what the dialog did.
        Grouping().SetZuType(zu, type);
        Grouping().isChange = false;
        // The elements are selected in drawing order, which is the order the dialogs number them.
        Select(ids);
        return ids;
    }
    void Select(const std::vector<int32_t>& ids)
    {
        canvas.Page().Selection().Clear();
        for (int32_t id : ids)
            canvas.Page().Shapes().ItemByID(id).AddToSelection();
    }
    static Lamp LampOf(int32_t id) { return {Grouping().GetZuForID(id), Grouping().GetHaoForID(id)}; }
    static std::vector<Lamp> Lamps(const std::vector<int32_t>& ids)
    {
        std::vector<Lamp> v;
        for (int32_t id : ids)
            v.push_back(LampOf(id));
        return v;
    }
    // Types text into a box as a user replaces its content.
    static void Type(QLineEdit& box, const QString& text)
    {
        // Selecting all first makes the keys replace the text instead of being inserted into it.
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    // Chooses entry index of a closed combo box with the keyboard.
    static void Choose(QComboBox& cmb, int index)
    {
        // The box is first set one entry short, and the Down key then makes the change arrive as a
        // keyboard event. The assertion fails if the box did not move, for example past its last
        // entry.
        cmb.setCurrentIndex(index - 1);
        QTest::keyClick(&cmb, Qt::Key_Down);
        ASSERT_EQ(cmb.currentIndex(), index);
    }
    static void Show(QDialog& dlg)
    {
        dlg.show();
        // Waits up to kHangMs for the dialog to be exposed, so that clicks reach its widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, kHangMs));
    }
    static void ClickOK(QDialog& dlg, QPushButton& ok) { QTest::mouseClick(&ok, Qt::LeftButton); }

    Canvas canvas;
    // Groups passed to DelAni, in call order.
    std::vector<int32_t> delAni;
    // The number of AddTree calls since SetUp.
    int addTree = 0;
};

// ---- automatic numbering

struct AutoCase {
    // The number of elements AddLamps makes in group 2 with type 1.
    int n;
    // The text typed into the start box and into the step box.
    QString start, step;
    // Whether the descending-order button is clicked before OK.
    bool reversed;
    std::vector<int32_t> numbers;  // element i's number, in selection order
    QString topText;               // the start box once the step is typed
};

TEST_F(GroupDialogsTest, AutoNumberingGivesRunsOfStepElementsOneNumber)
{
    // Take 7 elements with start 10 and step 3. Elements 1-3 get 10, elements 4-6 get 11 and the
    // 7th gets 12, so the box reads 10-12号. Reversed, the same runs are counted from the last
    // element.
    const AutoCase cases[] = {
        {7, "10", "3", false, {10, 10, 10, 11, 11, 11, 12}, "10-12号"},
        {7, "10", "3", true, {12, 11, 11, 11, 10, 10, 10}, "10-12号"},
        {5, "4", "2", false, {4, 4, 5, 5, 6}, "4-6号"},
        {5, "4", "2", true, {6, 5, 5, 4, 4}, "4-6号"},
        {3, "1", "1", false, {1, 2, 3}, "1-3号"},
    };
    for (const AutoCase& c : cases) {
        // SetUp is called by hand so each case gets a fresh project. The fixture ran it only once,
        // before the loop.
        SetUp();
        const std::vector<int32_t> ids = AddLamps(c.n, 2, 1);
        FrmAutoNumber dlg;
        Show(dlg);
        EXPECT_EQ(dlg.CmbZu().currentText(), " 2组");
        // Before anything is typed, the box shows the range 1..n that step 1 gives.
        EXPECT_EQ(dlg.TxtTop().text(), QStringLiteral("1-%1号").arg(c.n));
        EXPECT_EQ(dlg.CmbZuType().currentText(), "1-三原色组");
        // The group and type are both changed away from the selection's own. The results then show
        // that the dialog writes what was chosen.
        Choose(dlg.CmbZu(), 8);                 // " 9组"
        Choose(dlg.CmbZuType(), 2);             // "3-常亮组"
        Type(dlg.TxtTop(), c.start);
        Type(dlg.TxtStep(), c.step);
        EXPECT_EQ(dlg.TxtTop().text(), c.topText);
        if (c.reversed)
            dlg.OptOrderD().click();  // a click where the button is, whatever the fonts
        ClickOK(dlg, dlg.CmdOK());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());

        std::vector<Lamp> expected;
        for (int32_t hao : c.numbers)
            expected.push_back({9, hao});
        EXPECT_EQ(Lamps(ids), expected) << c.n << " " << c.reversed;
        // The chosen entry gives group 9 type 3, while group 2 keeps type 1 even though all its
        // elements have left it.
        EXPECT_EQ(Grouping().ZuType(9), 3);
        EXPECT_EQ(Grouping().ZuType(2), 1);
        EXPECT_FALSE(Grouping().ZuEanble(2));  // lists rebuilt from the canvas
        DynArray<int32_t> first;
        // The number of elements listed under the first number equals that number's run. It is 3
        // for 10 in the first case and 1 for 12 in the reversed one.
        EXPECT_EQ(Grouping().GetIdForHao(9, c.numbers.front(), first),
                  std::count(c.numbers.begin(), c.numbers.end(), c.numbers.front()));
        EXPECT_TRUE(Grouping().isChange);
        // AddTree runs once for the accepted dialog.
        EXPECT_EQ(addTree, 1);
    }
}

TEST_F(GroupDialogsTest, AutoNumberingBoxesKeepTheirRanges)
{
    AddLamps(5, 1);
    FrmAutoNumber dlg;
    Show(dlg);
    // With 5 elements at step 1, the start can be at most 500 - 5 = 495. The step can be at most
    // the number of elements.
    EXPECT_EQ(dlg.UdTop().Max(), 495);
    EXPECT_EQ(dlg.UdStep().Max(), 5);

    // Step: 0, a letter and more than the elements are put right at once.
    for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{{"0", "1"}, {"x", "1"}, {"9", "5"}}) {
        Type(dlg.TxtStep(), typed);
        EXPECT_EQ(dlg.TxtStep().text(), shown) << typed.toStdString();
    }

    // Step 2: the start may go to 500 - 2.5 rounded to even, and ends at 500.
    Type(dlg.TxtStep(), "2");
    EXPECT_EQ(dlg.UdTop().Max(), 498);
    Type(dlg.TxtTop(), "499");
    EXPECT_EQ(dlg.TxtTop().text(), "498");
    // A start of 498 with step 2 numbers the five elements 498, 498, 499, 499, 500, so the range
    // ends at 500.
    EXPECT_EQ(dlg.EndNumber, 500);
    Type(dlg.TxtTop(), "0");
    // 0 is below the minimum start and is shown as 1.
    EXPECT_EQ(dlg.TxtTop().text(), "1");
    EXPECT_EQ(dlg.UdTop().Value(), 1);
}

TEST_F(GroupDialogsTest, AutoNumberingUpDownsShowTheRange)
{
    AddLamps(4, 1);
    FrmAutoNumber dlg;
    Show(dlg);
    // Four elements at step 2 from 1 get 1, 1, 2, 2, hence 1-2号.
    Type(dlg.TxtStep(), "2");
    EXPECT_EQ(dlg.TxtTop().text(), "1-2号");
    QTest::mouseClick(&dlg.UdTop().UpButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg.UpDownPressed);
    // The start goes up to 2, giving 2, 2, 3, 3.
    EXPECT_EQ(dlg.TxtTop().text(), "2-3号");
    QTest::mouseClick(&dlg.UdStep().UpButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.TxtStep().text(), "3");
    // At step 3 the numbers are 2, 2, 2, 3, so the range is still 2-3号.
    EXPECT_EQ(dlg.TxtTop().text(), "2-3号");
    QTest::mouseClick(&dlg.UdStep().DownButton(), Qt::LeftButton);
    QTest::mouseClick(&dlg.UdStep().DownButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.TxtStep().text(), "1");
    // Back at step 1, four elements from 2 take 2..5.
    EXPECT_EQ(dlg.TxtTop().text(), "2-5号");
}

TEST_F(GroupDialogsTest, AutoNumberingRefusesWhatTheModelCannotCarryOut)
{
    struct Bad {
        QString zu, start, step;
        int n;
    };
    // A count of 501 leaves one element more than numbers 1..500 allow. The last row is valid: it
    // is accepted without any prompt and skips the refusal checks.
    const Bad cases[] = {
        {"121", "", "", 3},   // group above 120 (the list's check had no upper bound)
        {"-4组", "", "", 3},  // negative group
        {"0", "", "", 3},
        {"组", "", "", 3},
        {"", "", "", 501},    // more elements than numbers left
        {"", "", "2", 3},     // (valid; control case below)
    };
    for (const Bad& c : cases) {
        SetUp();
        // Group 5 type 0, so the dialog's default start and step are 1.
        const std::vector<int32_t> ids = AddLamps(c.n, 5, 0);
        const std::vector<Lamp> before = Lamps(ids);
        FrmAutoNumber dlg;
        Show(dlg);
        if (!c.zu.isEmpty())
            dlg.CmbZu().setEditText(c.zu);
        if (!c.step.isEmpty())
            Type(dlg.TxtStep(), c.step);
        // Captures the prompts raised by the OK click, so they can be checked afterwards.
        ScriptedPromptsGuard prompts;
        ClickOK(dlg, dlg.CmdOK());
        if (c.step == "2") {
            EXPECT_TRUE(prompts->calls.empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            continue;
        }
        // A refusal raises exactly one information prompt and keeps the dialog open. It leaves the
        // lamps, the change flag and the tree untouched.
        ASSERT_EQ(prompts->calls.size(), 1u) << c.zu.toStdString() << " " << c.n;
        EXPECT_EQ(prompts->calls[0].text, "分组编号输入错误!");
        EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Information);
        EXPECT_EQ(prompts->calls[0].title, kTitle2004());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Lamps(ids), before);
        EXPECT_FALSE(Grouping().isChange);
        EXPECT_EQ(addTree, 0);
    }
}

TEST_F(GroupDialogsTest, AutoNumberingOfElementsWithoutAGroupKeepsTheTargetType)
{
    // The first element has no group: the type list shows nothing, and a
    // group typed in keeps its own type.
    const std::vector<int32_t> ids = AddLamps(2, 6, 4);
    // Renaming only rewrites the table entry. The rebuild then takes the element out of every
    // list, so the dialog opens on group 0.
    Grouping().ReNameZuHao(ids[0], 0, 0);
    Grouping().ReMakNameTab(canvas.Page().Shapes());
    FrmAutoNumber dlg;
    Show(dlg);
    EXPECT_EQ(dlg.CmbZu().currentText(), " 0组");
    // Group 0 has no type, so the type list has no current entry.
    EXPECT_EQ(dlg.CmbZuType().currentIndex(), -1);
    dlg.CmbZu().setEditText("6");
    ClickOK(dlg, dlg.CmdOK());
    EXPECT_EQ(Lamps(ids), (std::vector<Lamp>{{6, 1}, {6, 2}}));
    // Group 6 keeps its own type 4, since no type was chosen in the dialog.
    EXPECT_EQ(Grouping().ZuType(6), 4);
}

// ---- one lamp

TEST_F(GroupDialogsTest, OneLampTakesTheTypeOfTheOldGroupOnlyIntoAnEmptyGroup)
{
    // Group 8 already has a lamp and type 3. The three selected elements start in group 2 with
    // type 1.
    AddLamps(1, 8, 3);  // group 8 has a lamp and is always on
    const std::vector<int32_t> ids = AddLamps(3, 2, 1);
    // The first pass moves the elements into empty group 7, which takes their old type 1. The
    // second pass starts from group 7, since the elements are now there, and moves them into group
    // 8, which keeps its type 3.
    for (const auto& [target, expectedType] : std::vector<std::pair<int32_t, int32_t>>{{7, 1}, {8, 3}}) {
        Select(ids);
        FrmZuHao dlg;
        Show(dlg);
        EXPECT_EQ(dlg.CmbZu().currentText(), target == 7 ? "2组" : "7组");
        EXPECT_EQ(dlg.CmbZu().itemText(7), "8组(已存在)");
        // Entry index k is group k + 1, so target - 1 selects the target group.
        Choose(dlg.CmbZu(), target - 1);
        Type(dlg.TxtHao(), "5");
        ClickOK(dlg, dlg.CmdOK());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // All three selected elements get the same lamp.
        EXPECT_EQ(Lamps(ids), (std::vector<Lamp>(3, {target, 5})));
        EXPECT_EQ(Grouping().ZuType(target), expectedType);
        EXPECT_EQ(Grouping().GetCountForName(target, 5), 3);
        EXPECT_TRUE(Grouping().isChange);
    }
    // One AddTree for each accepted dialog.
    EXPECT_EQ(addTree, 2);
}

TEST_F(GroupDialogsTest, OneLampNumberBoxAndUpDown)
{
    const std::vector<int32_t> ids = AddLamps(2, 3);
    // Only the second element is selected, so the box shows its number 2.
    Select({ids[1]});
    FrmZuHao dlg;
    Show(dlg);
    EXPECT_EQ(dlg.TxtHao().text(), "2号");
    EXPECT_EQ(dlg.UdHao().Max(), 500);
    // 0 becomes 1, 501 is cut to 500, and a letter becomes 1.
    for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{{"0", "1"}, {"501", "500"}, {"a", "1"}}) {
        Type(dlg.TxtHao(), typed);
        EXPECT_EQ(dlg.TxtHao().text(), shown) << typed.toStdString();
    }
    Type(dlg.TxtHao(), "41");
    EXPECT_EQ(dlg.UdHao().Value(), 41);
    EXPECT_EQ(dlg.TxtHao().text(), "41");  // typing is not rewritten
    QTest::mouseClick(&dlg.UdHao().UpButton(), Qt::LeftButton);
    // The up button rewrites the box from the up-down's value, 41 + 1, with the number suffix
    // added.
    EXPECT_EQ(dlg.TxtHao().text(), "42号");
}

TEST_F(GroupDialogsTest, OneLampRefusesGroupsAndNumbersOutsideTheModel)
{
    // Group 0, group 121, a negative group, an empty number and an empty group are all refused.
    const QString cases[][2] = {{"0", "3"}, {"121", "3"}, {"-2组", "3"}, {"5", ""}, {"", "3"}};
    for (const auto& c : cases) {
        SetUp();
        const std::vector<int32_t> ids = AddLamps(2, 4, 1);
        FrmZuHao dlg;
        Show(dlg);
        dlg.CmbZu().setEditText(c[0]);
        if (c[1].isEmpty())
            dlg.TxtHao().clear();
        else
            Type(dlg.TxtHao(), c[1]);
        ScriptedPromptsGuard prompts;
        ClickOK(dlg, dlg.CmdOK());
        // This dialog's prompt text is not the same as the automatic numbering dialog's.
        ASSERT_EQ(prompts->Messages(), QStringList{"分组编号输入错误"}) << c[0].toStdString();
        EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Information);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Lamps(ids), (std::vector<Lamp>{{4, 1}, {4, 2}}));
        EXPECT_FALSE(Grouping().isChange);
        EXPECT_EQ(addTree, 0);
    }
}

TEST_F(GroupDialogsTest, NumberingDialogsNeedASelection)
{
    AddLamps(2, 1);
    canvas.Page().Selection().Clear();
    ScriptedPromptsGuard prompts;
    // With nothing selected, Run warns and returns Rejected for both dialogs.
    EXPECT_EQ(FrmZuHao::Run(nullptr), QDialog::Rejected);
    EXPECT_EQ(FrmAutoNumber::Run(nullptr), QDialog::Rejected);
    ASSERT_EQ(prompts->Messages(), (QStringList{"请选择元件!", "请选择元件!"}));
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[0].title, kTitle2004());
}

// ---- group type

TEST_F(GroupDialogsTest, TypeDialogTakesTheGroupOfTheFirstSelectedElement)
{
    AddLamps(2, 5, 0);
    // With no current group, the dialog takes the group of the first selected element and writes
    // it into CurrentZu.
    CurrentZu() = 0;
    FrmZuType dlg;
    Show(dlg);
    EXPECT_EQ(CurrentZu(), 5);
    EXPECT_EQ(dlg.LabZu().text(), "当前选择:5组  单色组");
    EXPECT_EQ(dlg.CmbZutype().count(), 9);
    EXPECT_EQ(dlg.CmbZutype().currentText(), "0-单色组");
    Choose(dlg.CmbZutype(), 7);  // "8-流水灯带"
    // The store is empty before OK, so the later check shows that accepting the dialog filled it.
    ASSERT_TRUE(StoredLampNumbers(5).empty());
    ClickOK(dlg, dlg.CmdOK());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Grouping().ZuType(5), 8);
    // The change to type 8 makes one DelAni call, for group 5.
    EXPECT_EQ(delAni, std::vector<int32_t>{5});  // the group's segments go
    EXPECT_EQ(addTree, 1);
    // The animation store took in every lamp of the project again.
    EXPECT_EQ(StoredLampNumbers(5), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Grouping().isChange);
}

TEST_F(GroupDialogsTest, TypeDialogOfTheCurrentGroup)
{
    AddLamps(1, 3, 1);
    // Adding these lamps replaced the selection with this group-9 element.
    AddLamps(1, 9, 0);  // selected, but the current group wins
    CurrentZu() = 3;
    FrmZuType dlg;
    Show(dlg);
    EXPECT_EQ(dlg.LabZu().text(), "当前选择:3组  三原色组");
    Choose(dlg.CmbZutype(), 4);  // "5-透明图片"
    ClickOK(dlg, dlg.CmdOK());
    EXPECT_EQ(Grouping().ZuType(3), 5);
    EXPECT_EQ(Grouping().ZuType(9), 0);
    // A change from type 1 to type 5 makes no DelAni call.
    EXPECT_TRUE(delAni.empty());
}

TEST_F(GroupDialogsTest, TypeDialogClosesAtOnceWithoutGroupOrSelection)
{
    AddLamps(2, 5, 0);
    canvas.Page().Selection().Clear();
    CurrentZu() = 0;
    FrmZuType dlg;
    // exec returns Rejected straight away, so the test never waits on a shown dialog, and nothing
    // in the model changes.
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(Grouping().ZuType(5), 0);
    EXPECT_EQ(addTree, 0);
    EXPECT_TRUE(StoredLampNumbers(5).empty());
}

} // namespace
