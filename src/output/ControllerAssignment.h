#pragma once
// The controller assignment of the chip window: which lamp channel each way
// of each controller carries, the size of each controller's chip image and
// the chip it needs, and the texts of the controller tree and the way list.
// The window shows what RefreshControllerTree and ShowControllerWays return
// and keeps no state of its own about controllers.
//
// Wiring: groups that take part, ascending; within a group its lamp numbers
// in use, ascending; a full-colour lamp gives three ways (red, green, blue).
// With two tubes per way the lamps at positions 2, 4, ... of the group's list
// are wired to the way of the lamp before them. The controllers are filled in
// that order; a new group starts a new controller unless it and the group
// numbered one below are both shared, and a full controller overflows into
// the next.
//
// Settings (ways, parallel count, written flag) belong to the controller's
// number, the wiring options to the group's number; ClsData empties both.
// A controller whose ways change content in a rebuild loses its written
// flag: its chip no longer holds what it carries.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ProjectLimits.h"
#include "output/ChipImage.h"
#include "output/ControllerRecords.h"

struct MainDataRecord;
struct ChannelTables;

// A node of the controller tree, as data: a group, or a controller shown
// under a group.
struct TreeNodeKey {
    enum class Kind { Group, Controller };
    Kind kind = Kind::Group;
    int32_t Zu = 0;
    int32_t Controller = 0;  // 0 for a group node
    bool operator==(const TreeNodeKey&) const = default;
};

// Pictures of the tree and list.
inline constexpr int32_t kImageNotWritten = 1;
inline constexpr int32_t kImageWritten = 2;
inline constexpr int32_t kImageGroup = 3;
inline constexpr int32_t kImageWay = 4;

struct ControllerTreeNode {
    TreeNodeKey Key;
    std::optional<TreeNodeKey> Parent;  // none at the top level
    QString Text;
    int32_t Image = 0;
};

struct ControllerTree {
    QString Caption;  // 每组控制器连接列表(共N台控制器)
    std::vector<ControllerTreeNode> Nodes;
};

// One row of the way list: "第i路" and the columns 分组, 编号, 编号, 颜色
// (a free way: "空闲" alone).
struct WayRow {
    int32_t Index = 0;
    QString Key;
    QString Text;
    int32_t Image = kImageWay;
    QStringList SubItems;
};

class ControllerAssignment {
public:
    ControllerAssignment();

    // 0..ControllerCount; element 0 is left empty.
    std::vector<ControllerRecord> Controllers;
    int32_t ControllerCount = 0;
    // Ways of a controller whose Ways is 0; 18 for a new window.
    int32_t DefaultWays = 18;
    // Options per group 0..120; element 0 is never set.
    std::array<GroupWiring, kMaxZu + 1> GroupWirings;
    // Every way to be wired, in wiring order, elements 1..n.
    std::vector<WayRecord> WiringOrder;
    int32_t SelectedZu = 0;
    int32_t SelectedController = 0;

    // No controllers; every group independent with one tube per way.
    // DefaultWays stays.
    void ClsData();

    // Rebuilds the wiring, the controllers' ways, sizes and classes and
    // returns the tree; the selection becomes 0.
    ControllerTree RefreshControllerTree(const MainDataRecord& m, const ChannelTables& t);
    // Bytes of controller i's chip image in kbit, rounded up; none when a
    // way names no stream (or i is no controller).
    std::optional<int32_t> ControllerSizeKbit(int32_t i, const ChannelTables& t) const;
    // The rows of the way list for controller i; none for no controller.
    std::vector<WayRow> ShowControllerWays(int32_t i) const;
    // The streams of controller i's ways 1..Ways (null for a free way).
    WayStreams StreamsOf(int32_t i, const ChannelTables& t) const;

    // Chip classes: 1 Mbit, 2 Mbit, too large.
    static constexpr int32_t kClass1Mbit = 0;
    static constexpr int32_t kClass2Mbit = 1;
    static constexpr int32_t kClassTooLarge = 5;
    // Chip class of a size: up to 1020 kbit 0, up to 2039 1, else 5.
    static int32_t ChipClassOf(int32_t kbit);
    // "1Mb芯片(640k)", "2Mb芯片(1500k)", "超限!(2100k)".
    static QString ChipClassText(int32_t chipClass, int32_t kbit);

    // A ways setting as the rebuild takes it: 0 or less the default, at
    // most 30.
    int32_t EffectiveWays(int32_t ways) const;

private:
    void BuildWiringOrder(const MainDataRecord& m);
    void Fill();
    ControllerRecord& Ensure(int32_t i);
    QString ControllerText(int32_t i) const;
    QString GroupText(int32_t Zu) const;
};

// The group takes part in the wiring: GroupTakesPart, frames, lamps in use.
bool GroupIsWired(const MainDataRecord& m, int32_t Zu);
