/*
 * A fresh project is built for each test. SetUp clears the session, fills the grouping and name
 * tables, installs the hooks, registers a new canvas as the main canvas, and gives the editor
 * model a clock and a renderer. The fixture keeps raw pointers to the clock and renderer after the
 * model takes ownership, so tests can step time and read draw calls. TearDown reverses this order
 * and can run before a repeated SetUp inside one test.
 */
#pragma once
// A project for the effect editor's tests: a main drawing whose lines are
// filed into groups, the store's and generators' hooks, the name tables, and
// an editor model paced by a hand-stepped clock and drawing into a renderer
// that records its calls.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "../animation/ClearAniDesignHooks.h"
#include "../core/ProjectFixture.h"
#include "ManualClock.h"
#include "anidesign/AniEditFlags.h"
#include "anidesign/AniEditModel.h"
#include "anidesign/EditPreviewRenderer.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/LineFormat.h"
#include "canvas/Page.h"
#include "canvas/Shape.h"
#include "canvas/Shapes.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/AniStyleRecord.h"
#include "core/ClipPlane.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "player/EditPreviewFlag.h"
#include "player/PictureSurface.h"

// Records the preview's calls, one text each.
class RecordingRenderer : public EditPreviewRenderer {
public:
    std::vector<std::string> calls;
    void MakeHdc() override { calls.push_back("hdc"); }
    void ClsPlayTempData() override { calls.push_back("cls"); }
    void Play(int32_t ID, uint8_t Visible, int32_t RGBtype, int32_t AniGrType, int32_t AniLevel,
              int32_t ZuType) override
    {
        // Visible is printed as a number, so Play(11, 255, 0, 0, 4, 0) records "play 11 255 c0
        // g0/4 t0".
        calls.push_back("play " + std::to_string(ID) + " " + std::to_string(Visible) + " c" + std::to_string(RGBtype)
                        + " g" + std::to_string(AniGrType) + "/" + std::to_string(AniLevel) + " t"
                        + std::to_string(ZuType));
    }
    void Render(PictureSurface&) override { calls.push_back("render"); }
    // std::exchange hands back the recorded calls and empties the list, so each check sees only
    // the calls made since the previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// A play picture that only exists.
class NullSurface : public PictureSurface {
public:
    void Cls() override {}
    bool SetFrame(const FrameBuffer&) override { return true; }
    QImage& Image() override { return image; }
    void Refresh() override {}
    void Update() override {}
    QSize SurfaceSize() const override { return {}; }
    QObject* SurfaceLifetime() override { return &lifetime; }
    QImage image;
    QObject lifetime;
};

class AniEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session is cleared and its retired objects collected before anything is built,
        // because tests may call SetUp again after TearDown.
        Session::Reset();
        Session::CollectRetired();
        refreshes = 0;
        MakeFreshProject();
        Grouping().Init();
        NameTables().Fill();
        InstallAniDesignHooks();
        InstallAniGenHooks();
        InstallAniEditHooks();
        canvas = std::make_unique<Canvas>();
        // The main canvas must point at this canvas before the model is built or groups are
        // filled.
        MainCanvas().control = canvas.get();
        MainCanvas().shapes = Shapes(canvas.get());
        auto c = std::make_unique<ManualClock>();
        // These raw pointers stay valid only while the model owns the objects they point to.
        clock = c.get();
        auto r = std::make_unique<RecordingRenderer>();
        renderer = r.get();
        model = std::make_unique<AniEditModel>(std::move(c), std::move(r));
        // The play picture is the fixture's NullSurface, and each workspace reload only bumps
        // refreshes, which tests compare against expected counts.
        model->Workspace.PicPlay = [this] { return &surface; };
        model->Workspace.LoadZuAndAniData = [this] { ++refreshes; };
    }
    void TearDown() override
    {
        // The model is destroyed first, while the hooks and canvas it may use still exist.
        model.reset();
        ZuInsHaoCountHook.Clear();
        AniLoadEditParaFromMainDataHook.Clear();
        ClearAniDesignHooks();
        // The main canvas is detached before the canvas is freed, so no global pointer to it is
        // left.
        MainCanvas().shapes = Shapes();
        MainCanvas().control = nullptr;
        canvas.reset();
        Session::Reset();
        Session::CollectRetired();
    }

    // Group zu of the type with `lamps` lamps of `perLamp` lines each, the
    // lines of lamp h in colour 0x10 * h.
    void MakeGroup(int32_t zu, int32_t type, int32_t lamps, int32_t perLamp = 1)
    {
        // For example, MakeGroup(4, 0, 3) adds lines at x 10, 20 and 30 in colours 0x10, 0x20 and
        // 0x30 as lamps 1 to 3. With perLamp 2, each lamp also gets a line at y 10.
        for (int32_t h = 1; h <= lamps; ++h)
            for (int32_t k = 0; k < perLamp; ++k) {
                const Shape s = canvas->Page().Shapes().AddLine(10 * h, 10 * k, 10 * h + 5, 10 * k + 5);
                s.Line().SetColor(0x10 * h);
                EXPECT_TRUE(Grouping().Add(s.ID(), zu, h));
            }
        Grouping().SetZuType(zu, type);
        // The mode is set up again only after the type is set, so it sees the finished group.
        AniDesign().AniModeInit(true);
    }
    // Appends a segment to the group and makes it current.
    int32_t Append(int32_t zu)
    {
        const int32_t id = AniDesign().AddAin(zu, true);
        // A returned id of 0 means no segment was appended.
        EXPECT_NE(id, 0);
        return id;
    }
    // This reads the current group and segment, so it is meaningful only after Append or an
    // explicit choice.
    static AniRecord& Seg() { return MainData().Groups(CurrentZu()).AniRecords(CurrentAniId()); }
    static AniEditPara& Block(int b) { return EditParaTable()[b]; }
    // The editor opened on the current segment.
    void Open(bool isAdd = false)
    {
        // IsAdd must be set before Load, because closing uses it to decide whether a segment with
        // no frames is deleted.
        model->IsAdd = isAdd;
        model->Load();
        model->Activate();
    }
    AniEditControls& C() { return model->Controls; }
    static QString TypeName(int code) { return AniTypeNames()(code); }
    static QString GrName(int code) { return GradientTypeNames()(code); }
    static QString ChannelName(int code) { return ParaChannelNames()(code); }
    std::vector<QString> Boxes() const { return {model->Controls.TxtXH.begin(), model->Controls.TxtXH.end()}; }

    std::unique_ptr<Canvas> canvas;
    ManualClock* clock = nullptr;
    RecordingRenderer* renderer = nullptr;
    std::unique_ptr<AniEditModel> model;
    NullSurface surface;
    int refreshes = 0;
    // Tests read the shown messages and queue file-dialog answers through this guard.
    ScriptedPromptsGuard prompts;
};
