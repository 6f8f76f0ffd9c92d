// Shape IDs: unique, never given twice, kept through save and load, undo and
// redo, and a paste into a page that does not have them.
#include <QCoreApplication>

#include "TestFiles.h"
#include <gtest/gtest.h>

#include "canvas/Canvas.h"

namespace {

// IDs are collected in page order through the 1-based Item index.
std::vector<int32_t> IdsOf(Canvas& c)
{
    std::vector<int32_t> ids;
    Shapes s = c.Page().Shapes();
    for (int i = 1; i <= s.Count(); ++i)
        ids.push_back(s.Item(i).ID());
    return ids;
}


}  // namespace

TEST(CanvasIds, MissingIdIsAnInvalidHandleNotACrash)
{
    Canvas c;
    Shape line = c.Page().Shapes().AddLine(0, 0, 100, 100);
    ASSERT_TRUE(line.IsValid());
    // An ID that was never given returns a handle that reads as zero and ignores writes and
    // Delete.
    Shape missing = c.Page().Shapes().ItemByID(line.ID() + 1000);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.ID(), 0);
    EXPECT_EQ(missing.X1(), 0.0);
    missing.SetX1(5);          // does nothing
    missing.Line().SetColor(7);
    missing.Delete();
    EXPECT_EQ(c.Page().Shapes().Count(), 1);
    // Item is 1-based, so with one shape both 0 and 2 are out of range.
    EXPECT_FALSE(c.Page().Shapes().Item(0).IsValid());
    EXPECT_FALSE(c.Page().Shapes().Item(2).IsValid());
    EXPECT_FALSE(c.Page().Shapes().Item(QStringLiteral("nobody")).IsValid());
    const int32_t lineId = line.ID();
    line.Delete();
    // After Delete, the handle itself reports invalid.
    EXPECT_FALSE(line.IsValid());
    EXPECT_FALSE(c.Page().Shapes().ItemByID(lineId).IsValid());
}

TEST(CanvasIds, NeverReusedAfterDeleteUndoOrGroup)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    const int32_t a = shapes.AddLine(0, 0, 10, 10).ID();
    const int32_t b = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10).ID();
    EXPECT_LT(a, b);
    shapes.ItemByID(b).Delete();
    Settle();
    const int32_t d = shapes.AddLine(0, 0, 1, 1).ID();
    EXPECT_GT(d, b);
    Settle();
    // The Settle calls put d in an undo step of its own, so this Undo removes only d.
    ASSERT_TRUE(c.Undo());  // takes back the line d
    EXPECT_FALSE(shapes.ItemByID(d).IsValid());
    const int32_t e = shapes.AddLine(0, 0, 1, 1).ID();
    EXPECT_GT(e, d) << "an ID taken back by undo is not given again";
    Settle();
    shapes.SelectAll();
    const int32_t g = c.Page().Selection().ShapeRange().Group().ID();
    EXPECT_GT(g, e);
    EXPECT_EQ(shapes.Count(), 1);
    ShapeRange members = shapes.ItemByID(g).Ungroup();
    EXPECT_EQ(members.Count(), 2);
    // Ungroup returns the members with their own IDs, in their order, and the group's ID is gone.
    EXPECT_EQ(IdsOf(c), (std::vector<int32_t>{a, e}));
    EXPECT_FALSE(shapes.ItemByID(g).IsValid());
    EXPECT_GT(shapes.AddLine(0, 0, 1, 1).ID(), g);
}

TEST(CanvasIds, KeptThroughSaveLoadUndoRedo)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    shapes.AddLine(0, 0, 10, 10);
    shapes.AddShape(ShapeTypes::kEllipse, 5, 5, 50, 40);
    // On a fresh canvas the line gets ID 1, so the remaining IDs are ellipse 2, text 3, group 4
    // and star 5, and before is {4, 5}.
    shapes.ItemByID(1).Delete();
    shapes.AddText(QStringLiteral("AB"), 100, 100);
    shapes.SelectAll();
    c.Page().Selection().ShapeRange().Group();
    shapes.AddShape(ShapeTypes::kStar, 0, 0, 30, 30);
    const std::vector<int32_t> before = IdsOf(c);

    QByteArray bytes;
    ASSERT_TRUE(c.SaveDocumentBytes(bytes));
    Canvas other;
    ASSERT_TRUE(other.LoadDocumentBytes(bytes));
    EXPECT_EQ(IdsOf(other), before);
    // NextId is saved with the document too, so the loaded canvas will not give out an ID the
    // source has already used.
    EXPECT_EQ(other.Document().NextId(), c.Document().NextId());
    // The members of the group keep theirs too.
    ShapeRange members = other.Page().Shapes().Item(1).Ungroup();
    EXPECT_EQ(members.Item(1).ID(), 2);
    EXPECT_EQ(members.Item(2).ID(), 3);

    Settle();
    // before[1] is the star; after Redo deletes it again, only the group is left.
    shapes.ItemByID(before[1]).Delete();
    Settle();
    ASSERT_TRUE(c.Undo());
    EXPECT_EQ(IdsOf(c), before);
    ASSERT_TRUE(c.Redo());
    EXPECT_EQ(IdsOf(c), (std::vector<int32_t>{before[0]}));
}

TEST(CanvasIds, PasteKeepsIdsOnAnEmptyPageAndGetsFreshOnesOnTheSamePage)
{
    Canvas source;
    Shapes s = source.Page().Shapes();
    const int32_t a = s.AddLine(0, 0, 10, 10).ID();
    const int32_t b = s.AddShape(ShapeTypes::kRectangle, 20, 20, 40, 40).ID();
    s.SelectAll();
    source.Copy();

    Canvas empty;
    ASSERT_TRUE(empty.Paste());
    EXPECT_EQ(IdsOf(empty), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(empty.Page().Selection().ShapeRange().Count(), 2);
    // Pasted IDs push the counter past them, so the next new ID is above b.
    EXPECT_GT(empty.Page().Shapes().AddLine(0, 0, 1, 1).ID(), b) << "the counter moves past pasted IDs";

    ASSERT_TRUE(source.Paste());
    const std::vector<int32_t> ids = IdsOf(source);
    ASSERT_EQ(ids.size(), 4u);
    // The sources still hold a and b on this page, so the copies get fresh IDs above b, in order.
    EXPECT_GT(ids[2], b);
    EXPECT_GT(ids[3], ids[2]);
    // The copies lie where the sources lay and are the selection.
    ShapeRange sel = source.Page().Selection().ShapeRange();
    ASSERT_EQ(sel.Count(), 2);
    EXPECT_EQ(sel.Item(2).X1(), 20.0);
    EXPECT_EQ(sel.Item(2).Y2(), 40.0);

    // Delete the sources and paste again: the IDs come back.
    source.Page().Shapes().ItemByID(a).Delete();
    source.Page().Shapes().ItemByID(b).Delete();
    // With a and b deleted, the pasted copies can take back their original IDs, so b is the last
    // one on the page.
    ASSERT_TRUE(source.Paste());
    const std::vector<int32_t> after = IdsOf(source);
    EXPECT_EQ(after.back(), b);
}
