#pragma once
// A project with one group and one segment loaded into the planes as the
// workspace loads it before the clip editor opens, and the document opened
// on it. Levels are written and read through small helpers so that a case
// shows its clip as rows of numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/ProjectFixture.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "clipeditor/ClipDocument.h"
#include "core/AniCursor.h"
#include "core/ClipPlane.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "player/PlayerClock.h"

#include "ManualClock.h"

// The left mouse button as the editor's gestures take it.
inline constexpr int kLeft = ClipDocument::kLeftButton;

class ClipDocTest : public ::testing::Test {
protected:
    static constexpr int32_t kZu = 5;

    void SetUp() override
    {
        FreshProject();
        doc.SetClock(&clock);
        doc.Events.Layout = [this] { ++layouts; };
        doc.Events.ResetStepFill = [this] { ++stepResets; };
    }
    // A new session with an empty project, for a table case that opens a
    // clip of its own.
    static void FreshProject()
    {
        ZuInsHaoCountHook.Clear();
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        InstallAniGenHooks();
    }
    void TearDown() override
    {
        ZuInsHaoCountHook.Clear();
        Session::Reset();
        Session::CollectRetired();
    }

    // Group kZu of the given type and lamp count with one segment of
    // `frames` frames, colour(lamp, frame) stored in it, loaded into the
    // planes; then the document's open. Returns the open's result.
    bool OpenClip(int32_t type, int32_t lamps, int32_t frames,
                  const std::function<int32_t(int32_t, int32_t)>& colour = nullptr)
    {
        for (int32_t hao = 1; hao <= lamps; ++hao)
            EXPECT_TRUE(Grouping().Add(nextId_++, kZu, hao));
        MainData().Groups(kZu).ZuType = type;
        AniDesign().AniModeInit(true);
        EXPECT_EQ(AniDesign().AddAin(kZu, true), 1);
        AniRecord& a = Segment();
        a.ZhenCount = frames;
        a.Frames.ReDim(0, lamps);
        for (int32_t l = 1; l <= lamps; ++l) {
            a.Frames(l).Colors.ReDim(0, std::max(frames, 0));
            for (int32_t f = 1; f <= frames; ++f)
                a.Frames(l).Colors(f) = colour ? colour(l, f) : 0;
        }
        AniTypes().AniMaindataWriteToTempdata();
        return doc.Open();
    }
    static AniRecord& Segment() { return MainData().Groups(kZu).AniRecords(1); }

    static int L(int plane, int lamp, int frame) { return ClipPlanes()(plane).Levels(lamp, frame); }
    static void Set(int plane, int lamp, int frame, int v)
    {
        ClipPlanes()(plane).Levels(lamp, frame) = static_cast<uint8_t>(v);
    }
    // Frames 1..F of one lamp of a plane.
    static std::vector<int> Lamp(int plane, int lamp)
    {
        std::vector<int> v;
        const DynArray<uint8_t>& l = ClipPlanes()(plane).Levels;
        for (int f = 1; f <= l.UBound(2); ++f)
            v.push_back(l(lamp, f));
        return v;
    }
    // Lamps 1..L of one frame of a plane.
    static std::vector<int> Frame(int plane, int frame)
    {
        std::vector<int> v;
        const DynArray<uint8_t>& l = ClipPlanes()(plane).Levels;
        for (int lamp = 1; lamp <= l.UBound(1); ++lamp)
            v.push_back(l(lamp, frame));
        return v;
    }
    static int FrameBound(int plane) { return ClipPlanes()(plane).Levels.UBound(2); }
    // Every cell of planes 1..3 gets lamp * 10 + frame in plane 1, +100 in
    // plane 2 (held to 255), and the frame in plane 3.
    static void Pattern()
    {
        for (int f = 1; f <= FrameBound(1); ++f)
            for (int l = 1; l <= ClipPlanes()(1).Levels.UBound(1); ++l) {
                Set(1, l, f, (l * 10 + f) % 256);
                Set(2, l, f, std::min(255, l * 10 + f + 100));
                Set(3, l, f, f % 256);
            }
    }
    // The centre of cell (lamp, frame) in grid pixels.
    double Cx(int lamp) const { return (lamp - 1) * doc.State.CellWidth + doc.State.CellWidth / 2.0; }
    double Cy(int frame) const { return (frame - 1) * doc.State.CellHeight + doc.State.CellHeight / 2.0; }
    void Select(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        doc.State.SelLeft = left;
        doc.State.SelTop = top;
        doc.State.SelRight = right;
        doc.State.SelBottom = bottom;
        doc.EnableSelectionCommands(true);
    }

public:
    ClipDocument doc;
    ManualClock clock;
    int layouts = 0;
    int stepResets = 0;

private:
    int32_t nextId_ = 1;
};
