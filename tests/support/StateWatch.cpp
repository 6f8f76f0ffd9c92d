/*
 * Checks that no test leaves process-wide state changed: a googletest listener takes a snapshot
 * when each test starts and compares it when the test ends. The snapshot holds the whole
 * environment as a name-to-value map and, for a fixed list of program hooks, whether each one is
 * set. Each difference is reported with ADD_FAILURE. The environment is then put back with setenv
 * or unsetenv, and a hook found newly set is cleared. A hook found newly cleared is only reported,
 * because its earlier value cannot be rebuilt.
 */
#include "StateWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmFLow.h"
#include "anidesign/widgets/FrmResetChange.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/CanvasWindowHooks.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "clipeditor/widgets/FrmTemplate.h"
#include "core/AniDataInit.h"
#include "core/FreeObjectsHooks.h"
#include "core/GroupNumbering.h"
#include "core/zlDrawClass.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmWriteCode.h"
#include "output/widgets/OutputMusic.h"
#include "player/FlowLamps.h"
#include "player/zlLoadPlayDataClass.h"
#include "upgrade/OldProjectUpgrade.h"

// The POSIX array of "NAME=VALUE" strings for the process, ended by a null pointer.
extern char** environ;

namespace {

// A program-wide hook: whether it is set, and how to clear it.
struct WatchedHook {
    const char* name;
    std::function<bool()> isSet;
    std::function<void()> clear;
};

// For hook objects that offer IsSet and Clear; #h turns the expression into the name used in
// failure messages.
#define LQ_WATCH_HOOK(h) WatchedHook{#h, [] { return h.IsSet(); }, [] { h.Clear(); }}
// For plain callables that convert to bool and are cleared by assigning nullptr.
#define LQ_WATCH_FUNCTION(f) WatchedHook{#f, [] { return static_cast<bool>(f); }, [] { f = nullptr; }}

// The hooks that start-up installs and the tests fill with stand-ins of
// their own (a recorder, a clock, a fake): one left set reaches the tests
// after it, with a stand-in whose test is gone. Not watched are the hooks
// that the program's own objects set while they live and the next such
// object sets anew: the canvas wrapper's (zlDrawClass::CreateObjects) and the
// main window's, which reach the window only while it lives. The hooks are
// inline variables of the headers, so watching them links nothing of the
// program: a test program sees the ones of the libraries it links, the others
// stay unset.
const std::vector<WatchedHook>& WatchedHooks()
{
    // Built once on the first call, so every call sees the same order; HooksSet and CheckHooks
    // rely on hooks_[i] and hooks[i] naming the same hook.
    static const std::vector<WatchedHook> hooks = {
        // Foundation to player.
        LQ_WATCH_HOOK(CanvasWindowHooks::ShowDialog),
        LQ_WATCH_HOOK(CanvasWindowHooks::Print),
        LQ_WATCH_HOOK(zlToolsClass::ShowCopyPointHook),
        LQ_WATCH_HOOK(EmptyEditPlayTempHook),
        LQ_WATCH_HOOK(ReleaseAniDesignHook),
        LQ_WATCH_HOOK(zlDrawClass::FocusRectHook),
        LQ_WATCH_HOOK(ResetFlowListHook),
        LQ_WATCH_HOOK(ResetPlayElementsHook),
        LQ_WATCH_HOOK(zlFilesClass::GroupingChangeFlag),
        LQ_WATCH_HOOK(zlFilesClass::AniDesignChangeFlag),
        LQ_WATCH_HOOK(zlFilesClass::UpgradeOldProjectHook),
        LQ_WATCH_HOOK(zlFilesClass::MakeTableHook),
        LQ_WATCH_HOOK(zlGroupingClass::DelAniHook),
        LQ_WATCH_HOOK(ZuInsHaoCountHook),
        LQ_WATCH_HOOK(AniLoadEditParaFromMainDataHook),
        LQ_WATCH_HOOK(zlAniDesignClass::RemoveFlowRecordsHook),
        LQ_WATCH_HOOK(OldProjectUpgrade::ShowProgressHook),
        LQ_WATCH_HOOK(OldProjectUpgrade::ProgressValueHook),
        LQ_WATCH_HOOK(OldProjectUpgrade::HideProgressHook),
        LQ_WATCH_HOOK(FlowLamps::DrawFlowFrameHook),
        LQ_WATCH_HOOK(zlLoadPlayDataClass::ProgressHook),
        LQ_WATCH_HOOK(zlLoadPlayDataClass::ProgressUnloadHook),
        LQ_WATCH_HOOK(zlLoadPlayDataClass::StillPictureZoomHook),
        // The windows.
        LQ_WATCH_HOOK(MainWindowHooks::ShowAniMain),
        LQ_WATCH_HOOK(MainWindowHooks::AniModeInit),
        LQ_WATCH_HOOK(MainWindowHooks::ReMakeFlow),
        LQ_WATCH_HOOK(MainWindowHooks::ShowSetOutQual),
        LQ_WATCH_HOOK(MainWindowHooks::ShowWriteCode),
        LQ_WATCH_HOOK(MainWindowHooks::ClsData),
        LQ_WATCH_HOOK(MainWindowHooks::ShowPageSetup),
        LQ_WATCH_HOOK(MainWindowHooks::ShowFrmAuto),
        LQ_WATCH_HOOK(frmMain::PopupMenuHook),
        LQ_WATCH_HOOK(frmMain::ShowCopyPointHook),
        LQ_WATCH_HOOK(frmMain::StartAutoCopyHook),
        LQ_WATCH_HOOK(frmMain::SetOutLineHook),
        LQ_WATCH_HOOK(frmMain::StartCutHook),
        LQ_WATCH_HOOK(AniMainHooks::ShowAniEdit),
        LQ_WATCH_HOOK(AniMainHooks::ShowAniCustom),
        LQ_WATCH_HOOK(AniMainHooks::ShowFLow),
        LQ_WATCH_HOOK(AniMainHooks::ShowResetChange),
        LQ_WATCH_HOOK(FrmAniMain::PlayerClockHook),
        LQ_WATCH_HOOK(FrmAniMain::OutputZoomHook),
        LQ_WATCH_HOOK(FrmFLow::PlayerClockHook),
        LQ_WATCH_HOOK(FrmResetChange::PlayerClockHook),
        LQ_WATCH_HOOK(FrmAniCustom::AskTrimEnds),
        LQ_WATCH_HOOK(FrmAniCustom::CanvasPicture),
        LQ_WATCH_HOOK(FrmAniCustom::ShowTemplateBrowser),
        LQ_WATCH_HOOK(FrmTemplate::PreviewClockHook),
        LQ_WATCH_HOOK(FrmDrawToAVI::StartOutZorlantAniFilesHook),
        LQ_WATCH_FUNCTION(FrmWriteCode::SetupHook),
        LQ_WATCH_FUNCTION(FrmWriteCode::PopupHook),
        LQ_WATCH_FUNCTION(OutputMusic::Maker),
    };
    return hooks;
}

#undef LQ_WATCH_HOOK
#undef LQ_WATCH_FUNCTION

std::map<std::string, std::string> Environment()
{
    std::map<std::string, std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        // The name ends at the first '=': "A=b=c" gives name "A" and value "b=c".
        const size_t eq = entry.find('=');
        // An entry without '=' keeps its whole text as the name with an empty value; for a
        // repeated name, emplace keeps the first entry.
        env.emplace(entry.substr(0, eq), eq == std::string::npos ? std::string() : entry.substr(eq + 1));
    }
    return env;
}

std::vector<bool> HooksSet()
{
    std::vector<bool> set;
    // One bool per watched hook, in the order of WatchedHooks.
    for (const WatchedHook& h : WatchedHooks())
        set.push_back(h.isSet());
    return set;
}

class Listener : public ::testing::EmptyTestEventListener {
    // Taking the snapshot at each start means a test is judged against its own starting state, so
    // an earlier leak is not blamed on it.
    void OnTestStart(const ::testing::TestInfo&) override
    {
        env_ = Environment();
        hooks_ = HooksSet();
    }
    // This runs after the fixture's TearDown, so a hook or variable that TearDown restores does
    // not count as left changed.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        CheckEnvironment();
        CheckHooks();
    }

    void CheckEnvironment()
    {
        const std::map<std::string, std::string> now = Environment();
        // The first pass finds variables removed or changed; the pass over now finds the ones
        // added.
        for (const auto& [name, value] : env_) {
            const auto it = now.find(name);
            if (it == now.end()) {
                ADD_FAILURE() << "the test left the environment variable " << name << " removed (it was \""
                              << value << "\")";
                // Overwrite flag 1 restores the value from the start of the test, so the tests
                // after it see the original environment.
                setenv(name.c_str(), value.c_str(), 1);
            } else if (it->second != value) {
                ADD_FAILURE() << "the test left the environment variable " << name << " changed from \"" << value
                              << "\" to \"" << it->second << "\"";
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        for (const auto& [name, value] : now)
            if (!env_.count(name)) {
                ADD_FAILURE() << "the test left the environment variable " << name << " set (to \"" << value
                              << "\")";
                // An added variable is removed again so that it cannot reach the next test.
                unsetenv(name.c_str());
            }
    }

    void CheckHooks()
    {
        const std::vector<WatchedHook>& hooks = WatchedHooks();
        for (size_t i = 0; i < hooks.size(); ++i) {
            const bool set = hooks[i].isSet();
            // Same index as the snapshot taken in OnTestStart.
            if (set == hooks_[i])
                continue;
            if (set) {
                ADD_FAILURE() << "the test left the hook " << hooks[i].name << " set";
                hooks[i].clear();
            } else {
                // Only reported, since there is no saved value to restore.
                ADD_FAILURE() << "the test left the hook " << hooks[i].name << " cleared";
            }
        }
    }

    // The environment as it was when the current test started.
    std::map<std::string, std::string> env_;
    // The set state of each hook in WatchedHooks when the current test started, in the same order.
    std::vector<bool> hooks_;
};

}  // namespace

void StateWatch::Install()
{
    // The flag makes repeated calls harmless; a second listener would report each leak twice.
    static bool installed = false;
    if (installed)
        return;
    // The listener list takes ownership of the raw pointer and deletes it, so nothing here frees
    // it.
    installed = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}
