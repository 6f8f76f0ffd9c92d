// The example projects shipped in data/ are the ones the example writer
// (lumiquad_tools examples, tools/ExampleProjects.cpp) makes now: a change of
// the writer, or of the steps it runs, ships only with the files made anew.
// (What the examples show on Play is AnimationPathTest.ExamplesPlayAtOnce.)
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../animation/ClearAniDesignHooks.h"
#include "FlowEditorValues.h"
#include "Tools.h"
#include "anidesign/FlowModule.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniDataInit.h"
#include "core/FreeObjectsHooks.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "player/FlowLamps.h"

namespace {

class ExampleProjectsTest : public testing::Test {
protected:
    void SetUp() override { InstallExampleHooks(); }
    void TearDown() override
    {
        ZuInsHaoCountHook.Clear();
        AniLoadEditParaFromMainDataHook.Clear();
        ClearAniDesignHooks();
        FlowLamps::DrawFlowFrameHook.Clear();
        zlAniDesignClass::RemoveFlowRecordsHook.Clear();
        ResetFlowListHook.Clear();
        StartFlowEditorValues();
    }
};

TEST_F(ExampleProjectsTest, ShippedFilesAreTheWritersOwn)
{
    QTemporaryDir made;
    ASSERT_EQ(WriteExampleProjects(made.path()), 0);
    for (const char* example : {"工程范例/OPEN招牌.ZLQ", "工程实例/箭头流水.ZLQ"}) {
        const QString name = QString::fromUtf8(example);
        QFile shipped(QStringLiteral(LQ_SOURCE_DATA_DIR "/") + name);
        QFile written(made.filePath(name));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << example;
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << example;
        EXPECT_TRUE(shipped.readAll() == written.readAll())
            << example << " differs from what `lumiquad_tools examples` writes: run it and ship the files";
    }
}

} // namespace
