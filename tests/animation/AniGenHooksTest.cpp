// The effect generators take a group's lamp count from the program-wide
// group model once the start-up hooks are installed.
#include <gtest/gtest.h>

#include "animation/AniGenHooks.h"
#include "core/MainData.h"
#include "foundation/Session.h"
#include "core/zlGroupingClass.h"

TEST(AniGenHooks, LampCountComesFromTheGroupModel)
{
    Session::Reset();
    Session::CollectRetired();
    MainData().MaxHaoCount = 500;
    Grouping().Init();
    ASSERT_TRUE(Grouping().Add(10, 4, 1));
    ASSERT_TRUE(Grouping().Add(11, 4, 1));
    ASSERT_TRUE(Grouping().Add(12, 4, 7));
    InstallAniGenHooks();
    EXPECT_EQ(ZuInsHaoCountHook(4), 2);
    EXPECT_EQ(ZuInsHaoCountHook(5), 0);
    EXPECT_EQ(ZuInsHaoCountHook(0), 0);
    ZuInsHaoCountHook.Clear();
}
