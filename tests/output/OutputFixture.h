#pragma once
// A fresh project in a fresh session, with helpers that give a group its
// type and lamps (one element per lamp) and append segments whose frames the
// test spells out per lamp position.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/ProjectFixture.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "foundation/Session.h"

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
    }
    void TearDown() override
    {
        Session::Reset();
        Session::CollectRetired();
    }

    // The show the output windows play in their tests: on a drawing page of
    // width x height pixels, two lamps of group 1 (green rectangles with a
    // white outline, side by side), lit at full level for 20 frames, at the
    // program's default speed, with the output chain's PlayMode 1.
    void MakeTwoLampShow(int32_t width, int32_t height)
    {
        FillSpeedTable();
        int32_t speed = 1;
        SetPlaySpeed(speed);
        canvas = std::make_unique<Canvas>();
        canvas->SetCoordMode(8);
        canvas->SetPageWidth(width);
        canvas->SetPageHeight(height);
        Draw().CreateObjects(canvas.get());
        const int32_t unit = width / 20;
        for (int32_t k = 0; k < 2; ++k) {
            Shape s = canvas->Page().Shapes().AddShape(ShapeTypes::kRectangle, unit + 5 * unit * k, unit,
                                                       5 * unit + 5 * unit * k, 4 * unit);
            s.Line().SetColor(0xFFFFFF);
            s.Fill().SetColor(0x00FF00);
            ASSERT_TRUE(Grouping().Add(s.ID(), 1, k + 1));
        }
        AniDesign().AniModeInit(true);
        AddFlat(1, 20, 0xFF);
        PlayMode() = 1;
    }
    void ReleaseTwoLampShow()
    {
        PlayMode() = 0;
        Draw().CreateObjects(nullptr);
        canvas.reset();
    }
    std::unique_ptr<Canvas> canvas;

    // Group zu of the type given with the lamp numbers given.
    void MakeGroup(int32_t zu, int32_t type, const std::vector<int32_t>& numbers)
    {
        for (int32_t hao : numbers)
            ASSERT_TRUE(Grouping().Add(nextId_++, zu, hao));
        MainData().Groups(zu).ZuType = type;
        AniDesign().AniModeInit(true);
    }
    // Appends a segment to zu: lamps[j - 1] holds the colours of lamp
    // position j, frame 1 first; ZhenCount is count (the longest lamp's
    // length when negative).
    void AddSegment(int32_t zu, const std::vector<std::vector<int32_t>>& lamps, int32_t count = -1)
    {
        ZuRecord& g = MainData().Groups(zu);
        const int32_t id = g.AniRecords.UBound() + 1;
        g.AniRecords.ReDimPreserve(0, id);
        AniRecord& a = g.AniRecords(id);
        int32_t pos = 0;
        for (int32_t s = 1; s < id; ++s)
            pos = std::max(pos, g.AniRecords(s).AniPos);
        a.AniPos = pos + 1;
        a.InUse = -1;
        a.Frames.ReDim(0, static_cast<int32_t>(lamps.size()));
        size_t longest = 0;
        for (size_t j = 0; j < lamps.size(); ++j) {
            DynArray<int32_t>& c = a.Frames(static_cast<int32_t>(j) + 1).Colors;
            c.ReDim(0, static_cast<int32_t>(lamps[j].size()));
            for (size_t f = 0; f < lamps[j].size(); ++f)
                c(static_cast<int32_t>(f) + 1) = lamps[j][f];
            longest = std::max(longest, lamps[j].size());
        }
        a.ZhenCount = count >= 0 ? count : static_cast<int32_t>(longest);
        AniDesign().AniModeInit(false);
    }
    // One segment of n frames, every lamp of the group at the value given.
    void AddFlat(int32_t zu, int32_t n, int32_t value = 0)
    {
        const int32_t lamps = MainData().Groups(zu).LampNumbers.UBound();
        AddSegment(zu, std::vector<std::vector<int32_t>>(static_cast<size_t>(lamps),
                                                         std::vector<int32_t>(static_cast<size_t>(n), value)));
    }

private:
    int32_t nextId_ = 1;
};
