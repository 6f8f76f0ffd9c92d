#pragma once
// Projects for the tests: a fresh one as the main window's load leaves it,
// and one with content in every kind of field.
#include "core/AniDataInit.h"
#include "foundation/Cp936.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"

// The group model's reset of its tables: IdTable 0..0, the lists of groups
// 1..120 and numbers 1..500 dimensioned 0..0, those of group 0 and number 0
// never dimensioned.
inline void ResetGroupTables(MainDataRecord& m)
{
    m.IdTable.ReDim(0, 0);
    m.ZuHaoIds.ReDim(0, kMaxZu, 0, kMaxHao);
    for (int zu = 1; zu <= kMaxZu; ++zu)
        for (int hao = 1; hao <= kMaxHao; ++hao)
            m.ZuHaoIds(zu, hao).Ids.ReDim(0, 0);
}

// The state after the animation store's IntiMainData, the group model's
// reset and the environment reset, in the current session. Built once, then
// copied.
inline void MakeFreshProject()
{
    static const MainDataRecord fresh = [] {
        MainDataRecord current = std::move(MainData());
        MainData() = MainDataRecord{};
        IntiMainData();
        MainDataRecord m = std::move(MainData());
        MainData() = std::move(current);
        ResetGroupTables(m);
        m.MaxZuCount = 120;
        m.MaxHaoCount = 500;
        m.VersionTag.bytes = ProjectVersionTag();
        m.SpeedIndex = 1;
        return m;
    }();
    MainData() = fresh;
}

inline MainDataRecord BuildSampleProject()
{
    MainDataRecord current = std::move(MainData());
    MakeFreshProject();
    MainDataRecord m = std::move(MainData());
    MainData() = std::move(current);
    m.Reserved1 = 7;
    m.Reserved3 = -3;
    m.TotalZhen = 42;
    ZuRecord& g = m.Groups(3);
    g.Name = Cp936::Encode(QStringLiteral("第三组"));
    g.ZuType = 1;
    g.Enabled = -1;
    g.ZuTotalZhen = 42;
    g.Reserved2 = 9;
    g.LampNumbers.ReDim(0, 2);
    g.LampNumbers(1) = 4;
    g.LampNumbers(2) = 17;
    g.LampIds.ReDim(0, 2);
    g.LampIds(1).Ids.ReDim(0, 1);
    g.LampIds(1).Ids(1) = 11;
    g.LampIds(2).Ids.ReDim(0, 2);
    g.LampIds(2).Ids(1) = 12;
    g.LampIds(2).Ids(2) = 13;
    g.PlayOrder.ReDim(0, 1);
    g.PlayOrder(1) = 1;
    g.AniRecords.ReDimPreserve(0, 1);
    AniRecord& a = g.AniRecords(1);
    a.Name = Cp936::Encode(QStringLiteral("流水"));
    a.AniPos = 1;
    a.ZhenCount = 3;
    a.InUse = -1;
    a.RGBInPhase = -1;
    a.Para[0] = AniEditPara{5, -1, 3, 0, 3, 65535, 20, 3, 2, 0, 0, -1, 0};
    a.Para[2].AniType = 13;
    a.Para[3].ParaFlag2 = 0x1234;
    a.Frames.ReDim(0, 2);
    for (int l = 0; l <= 2; ++l) {
        a.Frames(l).Colors.ReDim(0, 3);
        for (int f = 1; f <= 3; ++f)
            a.Frames(l).Colors(f) = l * 0x10000 + f * 0x100 + 0x0F;
    }
    m.Groups(120).Name = QByteArray("last", 4);
    m.IdTable.ReDim(0, 13);
    for (int id = 11; id <= 13; ++id)
        m.IdTable(id) = IdEntry{3, id == 11 ? 4 : 17, -1};
    m.ZuHaoIds(3, 4).Ids = g.LampIds(1).Ids;
    m.ZuHaoIds(3, 17).Ids = g.LampIds(2).Ids;
    return m;
}

// A project with texts, flags, parameters, frames and lists in use. The
// current project stays as it was.
inline const MainDataRecord& SampleProject()
{
    static const MainDataRecord sample = BuildSampleProject();
    return sample;
}
