#pragma once
// The animation workspace over a shown main window (MainWindowFixture), for
// the tests of the workspace and of the editors it opens: the workspace
// opened as a user opens it, by Ctrl+M, and after each test the workspace
// released and every hook a workspace test sets cleared (the workspace's,
// its editors', clocks and flow strips', the store's and generators'). A
// suite that owns more releases it in WorkspaceClosed.
#include <QTest>

#include "../animation/ClearAniDesignHooks.h"
#include "../mainwindow/MainWindowFixture.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmFLow.h"
#include "anidesign/widgets/FrmResetChange.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniDataInit.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "player/FlowLamps.h"
#include "player/zlLoadPlayDataClass.h"

class WorkspaceFixture : public MainWindowFixture {
protected:
    void TearDown() override
    {
        FrmAniMain::Release();
        Settle();
        WorkspaceClosed();
        FrmAniMain::PlayerClockHook.Clear();
        FrmFLow::PlayerClockHook.Clear();
        FrmResetChange::PlayerClockHook.Clear();
        AniMainHooks::ShowAniEdit.Clear();
        AniMainHooks::ShowAniCustom.Clear();
        AniMainHooks::ShowFLow.Clear();
        AniMainHooks::ShowResetChange.Clear();
        MainWindowHooks::ShowAniMain.Clear();
        MainWindowHooks::ShowSetOutQual.Clear();
        MainWindowHooks::ReMakeFlow.Clear();
        zlLoadPlayDataClass::StillPictureZoomHook.Clear();
        FlowLamps::DrawFlowFrameHook.Clear();
        zlAniDesignClass::RemoveFlowRecordsHook.Clear();
        ResetFlowListHook.Clear();
        ZuInsHaoCountHook.Clear();
        AniLoadEditParaFromMainDataHook.Clear();
        ClearAniDesignHooks();
        MainWindowFixture::TearDown();
    }
    // Runs once the workspace is released, before the hooks are cleared and
    // the main window goes.
    virtual void WorkspaceClosed() {}

    // Ctrl+M on the main window; the workspace it opened.
    FrmAniMain& OpenByCtrlM()
    {
        w->activateWindow();
        QTest::keyClick(w.get(), Qt::Key_M, Qt::ControlModifier);
        Settle();
        FrmAniMain* ani = FrmAniMain::Instance();
        EXPECT_NE(ani, nullptr);
        return *ani;
    }
};
