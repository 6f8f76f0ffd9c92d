// The controller assignment: the fill over controllers with sharing and two
// tubes per way, the size classes and their texts, the tree and way list,
// and the settings that stay with a controller's number.
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "output/ChannelStreams.h"
#include "output/ControllerAssignment.h"

namespace {

class ControllerAssignmentTest : public OutputFixture {
protected:
    ControllerTree Refresh(ChipEncoding e = ChipEncoding::Version11)
    {
        tables = BuildChannelStreams(MainData(), e);
        // Rebuilding the tables first lets each refresh see streams of the encoding being tested.
        return model.RefreshControllerTree(MainData(), tables);
    }
    // (Zu, Hao, ColorIndex, PartnerHao) of the used ways of controller i.
    std::vector<WayRecord> Used(int32_t i) const
    {
        std::vector<WayRecord> out;
        for (size_t w = 1; w < model.Controllers[static_cast<size_t>(i)].WayList.size(); ++w)
            if (model.Controllers[static_cast<size_t>(i)].WayList[w].Zu)
                out.push_back(model.Controllers[static_cast<size_t>(i)].WayList[w]);
        return out;
    }
    std::vector<QString> Texts(const ControllerTree& t) const
    {
        std::vector<QString> out;
        for (const ControllerTreeNode& n : t.Nodes)
            out.push_back(n.Text);
        return out;
    }
    // A group of n lamps 1..n with 3 frames.
    void Group(int32_t zu, int32_t type, int32_t n)
    {
        std::vector<int32_t> lamps;
        for (int32_t h = 1; h <= n; ++h)
            lamps.push_back(h);
        MakeGroup(zu, type, lamps);
        AddFlat(zu, 3);
    }

    ControllerAssignment model;
    ChannelTables tables;
};

TEST_F(ControllerAssignmentTest, FullColourLampsFillSixWayControllers)
{
    Group(1, 1, 5);
    // Five three-colour lamps need 15 ways, which fill controllers of 6, 6 and 3.
    model.DefaultWays = 6;
    const ControllerTree tree = Refresh();
    ASSERT_EQ(model.ControllerCount, 3);
    EXPECT_EQ(model.WiringOrder.size(), 16u);
    // Controller 1 takes all three colours of lamp 1, then all three of lamp 2.
    EXPECT_EQ(Used(1), (std::vector<WayRecord>{{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0},
                                               {1, 2, 1, 0}, {2, 2, 1, 0}, {3, 2, 1, 0}}));
    EXPECT_EQ(Used(3).size(), 3u);
    // WayList is indexed from 1, so six ways need seven entries.
    EXPECT_EQ(model.Controllers[3].WayList.size(), 7u);
    const std::vector<WayRow> rows = model.ShowControllerWays(3);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].Text, QStringLiteral("第1路"));
    EXPECT_EQ(rows[0].Key, QStringLiteral("k1"));
    EXPECT_EQ(rows[0].SubItems, (QStringList{"1组", "5号", "", "红管"}));
    EXPECT_EQ(rows[2].SubItems.last(), QStringLiteral("蓝管"));
    // An unused way shows one idle sub-item instead of group, lamp, partner and colour.
    EXPECT_EQ(rows[3].SubItems, QStringList{QStringLiteral("空闲")});
    EXPECT_EQ(tree.Caption, QStringLiteral("每组控制器连接列表(共3台控制器)"));
    // Controller numbers past the count, and number 0, give no rows.
    EXPECT_TRUE(model.ShowControllerWays(4).empty());
    EXPECT_TRUE(model.ShowControllerWays(0).empty());
}

TEST_F(ControllerAssignmentTest, TwoTubesPerWayPairLampsByPosition)
{
    Group(1, 1, 5);
    model.DefaultWays = 6;
    model.GroupWirings[1].TubesPerWay = 2;
    Refresh();
    ASSERT_EQ(model.ControllerCount, 2);
    // With two tubes per way, lamps 1 and 2 share each colour's way, and so do 3 and 4. That is
    // six ways on controller 1, and lamp 5, which has no pair, takes its three ways on controller
    // 2.
    EXPECT_EQ(Used(1)[0], (WayRecord{1, 1, 1, 2}));
    EXPECT_EQ(Used(1)[3], (WayRecord{1, 3, 1, 4}));
    EXPECT_EQ(Used(2), (std::vector<WayRecord>{{1, 5, 1, 0}, {2, 5, 1, 0}, {3, 5, 1, 0}}));
    EXPECT_EQ(model.ShowControllerWays(1)[0].SubItems, (QStringList{"1组", "1号", "2号", "红管"}));

    MakeGroup(2, 0, {1, 2, 5, 9});
    AddFlat(2, 3);
    model.GroupWirings[2].TubesPerWay = 2;
    Refresh();
    // Group 2 is not shared, so its four single-colour lamps start controller 3 and take two ways
    // there.
    EXPECT_EQ(Used(3), (std::vector<WayRecord>{{0, 1, 2, 0}, {0, 5, 2, 0}}));
    EXPECT_EQ(model.ShowControllerWays(3)[1].SubItems, (QStringList{"2组", "5号", "", ""}));
}

struct ShareCase {
    const char* name;
    std::vector<int32_t> groups;  // groups with 3 single-colour lamps each
    std::vector<int32_t> shared;
    std::vector<int32_t> usedWays;  // per controller
};

class ShareTable : public ControllerAssignmentTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareTable, NewGroupStartsAControllerUnlessItAndItsLowerNeighbourShare)
{
    for (int32_t zu : GetParam().groups)
        Group(zu, 0, 3);
    for (int32_t zu : GetParam().shared)
        model.GroupWirings[static_cast<size_t>(zu)].Shared = true;
    Refresh();
    std::vector<int32_t> used;
    for (int32_t i = 1; i <= model.ControllerCount; ++i)
        used.push_back(static_cast<int32_t>(Used(i).size()));
    EXPECT_EQ(used, GetParam().usedWays);
}

// A group joins the previous controller only when it and group zu − 1 are both shared. Group 2
// counts as that neighbour even without lamps, so groups 1 and 3 share only when group 2's flag is
// set too.
const ShareCase kShareCases[] = {
    {"Independent", {1, 2}, {}, {3, 3}},
    {"OneSideShared", {1, 2}, {2}, {3, 3}},
    {"BothShared", {1, 2}, {1, 2}, {6}},
    {"GapNeverSet", {1, 3}, {1, 3}, {3, 3}},
    {"GapSetShared", {1, 3}, {1, 2, 3}, {6}},
    {"FirstAlone", {1, 2, 3}, {2, 3}, {3, 6}},
};
INSTANTIATE_TEST_SUITE_P(Sharing, ShareTable, ::testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerAssignmentTest, SharedControllerShowsUnderBothGroups)
{
    Group(1, 0, 3);
    Group(2, 0, 3);
    model.GroupWirings[1].Shared = true;
    model.GroupWirings[2].Shared = true;
    model.GroupWirings[2].TubesPerWay = 2;
    const ControllerTree tree = Refresh();
    ASSERT_EQ(tree.Nodes.size(), 4u);
    EXPECT_EQ(tree.Nodes[0].Text, QStringLiteral("<第1组><共享>"));
    EXPECT_EQ(tree.Nodes[1].Text, QStringLiteral("<第2组><共享><二管并一路>"));
    EXPECT_EQ(tree.Nodes[2].Key, (TreeNodeKey{TreeNodeKey::Kind::Controller, 1, 1}));
    // The one shared controller appears under both groups, keyed by group and controller number,
    // so the same controller 1 is (Controller, 2, 1) under group 2.
    EXPECT_EQ(tree.Nodes[3].Key, (TreeNodeKey{TreeNodeKey::Kind::Controller, 2, 1}));
    EXPECT_EQ(tree.Nodes[3].Parent, (TreeNodeKey{TreeNodeKey::Kind::Group, 2, 0}));
    EXPECT_EQ(tree.Nodes[3].Text, QStringLiteral("第01号控制器(18路)1Mb芯片(3k)"));
    EXPECT_EQ(tree.Nodes[3].Image, kImageNotWritten);
    EXPECT_EQ(tree.Nodes[0].Image, kImageGroup);
}

TEST_F(ControllerAssignmentTest, ClassesByKbitWithTheirTexts)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, "1Mb芯片(0k)"},       {1020, "1Mb芯片(1020k)"}, {1021, "2Mb芯片(1021k)"},
        {2039, "2Mb芯片(2039k)"}, {2040, "超限!(2040k)"}};
    for (auto [k, text] : cases)
        EXPECT_EQ(ControllerAssignment::ChipClassText(ControllerAssignment::ChipClassOf(k), k),
                  QString::fromUtf8(text));
}

TEST_F(ControllerAssignmentTest, SizeIsTheWholeImageRoundedUp)
{
    Group(1, 0, 2);  // two Version1.1 streams of 6 bytes
    Refresh();
    // 256 + 16 + 16 + 1 bytes = 289 bytes = 2312 bits: 3 kbit.
    EXPECT_EQ(model.Controllers[1].SizeKbit, 3);
    // ControllerSizeKbit recomputes the same 3 kbit from the tables.
    EXPECT_EQ(model.ControllerSizeKbit(1, tables), 3);

    // Eight ordinary ways: the 8192-byte image, 64 kbit.
    MakeGroup(2, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    AddFlat(2, 3);
    model.DefaultWays = 8;
    Refresh(ChipEncoding::Ordinary);
    // 8192 × 8 = 65536 bits, which is 64 kbit and well within the 1 Mbit class 0.
    EXPECT_EQ(model.Controllers[2].SizeKbit, 64);
    EXPECT_EQ(model.Controllers[2].ChipClass, 0);
}

TEST_F(ControllerAssignmentTest, FailedEstimateIsOverTheLimit)
{
    Group(1, 0, 2);
    Refresh();
    tables = ChannelTables{};  // streams gone
    model.RefreshControllerTree(MainData(), tables);
    // With the streams gone the size estimate fails, which puts the controller in class 5 and
    // leaves ControllerSizeKbit with no size.
    EXPECT_EQ(model.Controllers[1].ChipClass, 5);
    EXPECT_FALSE(model.ControllerSizeKbit(1, tables));
}

TEST_F(ControllerAssignmentTest, SettingsStayWithTheNumberAndWrittenFollowsTheContent)
{
    Group(1, 0, 30);
    Refresh();
    // Thirty lamps fill 18 ways on controller 1 and 12 on controller 2.
    ASSERT_EQ(model.ControllerCount, 2);
    model.Controllers[1].Written = true;
    model.Controllers[2].Written = true;
    model.Controllers[2].ParallelCount = 3;
    Refresh();  // nothing moved
    EXPECT_TRUE(model.Controllers[1].Written);
    // ParallelCount 3 shows in the controller's text as 18*3 ways.
    EXPECT_EQ(Texts(Refresh())[2], QStringLiteral("第02号控制器(18*3路)1Mb芯片(4k)"));

    model.Controllers[1].Ways = 12;
    Refresh();
    EXPECT_EQ(Used(1).size(), 12u);
    EXPECT_EQ(Used(2).size(), 18u);
    EXPECT_EQ(model.Controllers[2].Ways, 18);
    EXPECT_EQ(model.Controllers[2].ParallelCount, 3);
    // Lamps 13..18 moved from controller 1 to controller 2, which changes both contents, so both
    // lose Written. Controller 2 keeps its Ways and ParallelCount.
    EXPECT_FALSE(model.Controllers[1].Written);
    EXPECT_FALSE(model.Controllers[2].Written);
}

TEST_F(ControllerAssignmentTest, WaysAreCappedAtThirtyAndDropRecordsBeyondTheCount)
{
    Group(1, 0, 40);
    model.DefaultWays = 6;
    model.Controllers.resize(10);
    model.Controllers[1].Ways = 100;
    model.Controllers[9].Ways = 12;
    Refresh();
    // Controller 1, capped at 30 ways, takes lamps 1..30. Controller 2 takes 6 at the default and
    // controller 3 the last 4.
    EXPECT_EQ(model.Controllers[1].Ways, 30);
    EXPECT_EQ(model.ControllerCount, 3);
    // Records past controller 3 are dropped, including controller 9's 12 ways, which leaves index
    // 0 plus three.
    EXPECT_EQ(model.Controllers.size(), 4u);
}

TEST_F(ControllerAssignmentTest, GroupsAbove99GetDistinctKeys)
{
    Group(11, 0, 20);
    Group(111, 0, 2);
    const ControllerTree tree = Refresh();
    std::vector<TreeNodeKey> keys;
    for (const ControllerTreeNode& n : tree.Nodes) {
        for (const TreeNodeKey& k : keys)
            EXPECT_FALSE(k == n.Key);
        keys.push_back(n.Key);
    }
    // Group 11 needs two controllers (18 + 2 lamps), so group 111's lamps go to controller 3.
    // Every node key differs from the others.
    EXPECT_EQ(tree.Nodes.back().Key, (TreeNodeKey{TreeNodeKey::Kind::Controller, 111, 3}));
    EXPECT_EQ(tree.Nodes[1].Text, QStringLiteral("<第111组><独立>"));
}

TEST_F(ControllerAssignmentTest, NoGroupNoController)
{
    // A type 2 group does not take part, so it gets no channels and no controller.
    MakeGroup(1, 2, {1});
    AddFlat(1, 3);
    const ControllerTree tree = Refresh();
    EXPECT_EQ(model.ControllerCount, 0);
    EXPECT_TRUE(tree.Nodes.empty());
    EXPECT_EQ(tree.Caption, QStringLiteral("每组控制器连接列表(共0台控制器)"));
}

}  // namespace
