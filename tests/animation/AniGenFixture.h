#pragma once
// A project with one group being edited in the effect editor, as the editor
// sets it up before it generates: the group's type and lamps, one current
// segment, ClipLampCount and the planes of the group's colour kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/AniGenHooks.h"
#include "core/AniStyleRecord.h"
#include "animation/zlAniTypeClass.h"
#include "core/AniCursor.h"
#include "core/ClipPlane.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "core/ZuRecord.h"

class AniGenTest : public ::testing::Test {
protected:
    static constexpr int32_t kZu = 7;

    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MainData().Groups.ReDim(1, 120);
        for (ZuRecord& g : MainData().Groups.Storage())
            InitEmptyGroup(g);
        ZuInsHaoCountHook.Set([this](int32_t zu) { return zu == kZu ? lamps_ : 0; });
    }
    void TearDown() override
    {
        ZuInsHaoCountHook.Clear();
        AniLoadEditParaFromMainDataHook.Clear();
    }

    // Group kZu of the given type with `lamps` lamps and segment 1 current;
    // the editor's planes: 0..3 for a full-colour group, 0 otherwise, each
    // (0..lamps, 0..0).
    void OpenEditor(int32_t zuType, int32_t lamps)
    {
        lamps_ = lamps;
        ZuRecord& g = MainData().Groups(kZu);
        g.ZuType = zuType;
        g.AniRecords.ReDimPreserve(0, 1);
        AniRecord& a = g.AniRecords(1);
        a.InUse = -1;
        a.AniPos = 1;
        CurrentZu() = kZu;
        CurrentAniPos() = 1;
        CurrentAniId() = 1;
        const bool rgb = zuType == 1 || zuType == 2;
        AniEditState().IsRGB = rgb ? -1 : 0;
        ClipLampCount() = lamps;
        ClipPlanes().ReDim(0, rgb ? 3 : 0);
        for (ClipPlane& p : ClipPlanes().Storage())
            p.Levels.ReDim(0, lamps, 0, 0);
    }
    AniRecord& Segment() { return MainData().Groups(kZu).AniRecords(1); }
    AniEditPara& Block(int c) { return EditParaTable()[c]; }

    // Frames 1..T of one lamp of a plane: '#' for 255, '.' for 0, '?' else.
    static std::string LampRow(int c, int lamp)
    {
        const DynArray<uint8_t>& l = ClipPlanes()(c).Levels;
        std::string s;
        for (int f = 1; f <= l.UBound(2); ++f)
            s += l(lamp, f) == 255 ? '#' : l(lamp, f) == 0 ? '.' : '?';
        return s;
    }
    static std::vector<std::string> Rows(int c)
    {
        std::vector<std::string> rows;
        for (int lamp = 1; lamp <= ClipPlanes()(c).Levels.UBound(1); ++lamp)
            rows.push_back(LampRow(c, lamp));
        return rows;
    }
    // Lamp 0 and frame 0 of a plane are all 0.
    static bool EdgesDark(int c)
    {
        const DynArray<uint8_t>& l = ClipPlanes()(c).Levels;
        for (int lamp = 0; lamp <= l.UBound(1); ++lamp)
            if (l(lamp, 0) != 0)
                return false;
        for (int f = 0; f <= l.UBound(2); ++f)
            if (l(0, f) != 0)
                return false;
        return true;
    }
    // Levels of one lamp, frames 1..n.
    static std::vector<int> Levels(int c, int lamp)
    {
        const DynArray<uint8_t>& l = ClipPlanes()(c).Levels;
        std::vector<int> v;
        for (int f = 1; f <= l.UBound(2); ++f)
            v.push_back(l(lamp, f));
        return v;
    }

    int32_t lamps_ = 0;
};
