#pragma once
// The clip editor window opened offscreen on a clip of the test's making,
// its sign, preview clock and auto-repeat clock in the test's hands, and the
// answers to the modal windows and menus it opens (ModalAnswers).
#include <QComboBox>
#include <QCoreApplication>
#include <functional>
#include <vector>

#include "ClipDocFixture.h"
#include "ManualClock.h"
#include "ModalAnswers.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "clipeditor/widgets/FrmCustomColor.h"

class FrmAniCustomTest : public ClipDocTest {
protected:
    void TearDown() override
    {
        FrmAniCustom::Release();
        FrmAniCustom::AskTrimEnds.Clear();
        FrmAniCustom::ShowTemplateBrowser.Clear();
        FrmCustomColor::Release();
        ClipDocTest::TearDown();
    }
    // A clip of `lamps` x `frames` in a group of the given type, the window
    // opened on it at a size that shows the clip's start.
    FrmAniCustom& OpenWindow(int32_t type, int32_t lamps, int32_t frames,
                             const std::function<int32_t(int32_t, int32_t)>& colour = nullptr)
    {
        EXPECT_TRUE(OpenClip(type, lamps, frames, colour));
        FrmAniCustom* w = FrmAniCustom::Open(nullptr, nullptr);
        EXPECT_NE(w, nullptr);
        // The sign, the preview and the auto-repeat as the test sees them.
        w->UseClocks(&previewClock, &repeatClock);
        w->CanvasColor = [this](int32_t ID, float Vh, uint8_t R, uint8_t G, uint8_t B) {
            painted.push_back({ID, Vh, R, G, B});
        };
        w->CanvasRender = [this] { ++renders; };
        w->resize(1000, 700);
        QCoreApplication::processEvents();
        return *w;
    }
    // Where the centre of cell (lamp, frame) lies on the grid picture.
    static QPoint CellAt(FrmAniCustom& w, int lamp, int frame)
    {
        const QPoint o = w.Origin();
        const ClipEditorState& s = w.Doc.State;
        return QPoint((lamp - 1) * s.CellWidth + s.CellWidth / 2 - o.x(), (frame - 1) * s.CellHeight + 8 - o.y());
    }
    static void Choose(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // A block marked with the select tool.
    static void Mark(FrmAniCustom& w, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        w.SetSelectTool();
        ClipEditorState& s = w.Doc.State;
        s.SelLeft = left;
        s.SelTop = top;
        s.SelRight = right;
        s.SelBottom = bottom;
        w.Doc.EnableSelectionCommands(true);
        w.Redraw();
    }
    static bool On(FrmAniCustom& w, const char* name) { return w.Action(QString::fromLatin1(name))->isEnabled(); }

    // The element ID of lamp l of the group (its first).
    static int32_t Id(int32_t lamp) { return MainData().Groups(kZu).LampIds(lamp).Ids(1); }

    // One SetColor sent to the sign.
    struct Painted {
        int32_t ID = 0;
        float Vh = 0;
        int R = 0, G = 0, B = 0;
        bool operator==(const Painted&) const = default;
    };
    ScriptedPromptsGuard prompts;
    ManualClock previewClock;
    ManualClock repeatClock;
    std::vector<Painted> painted;
    int renders = 0;
    ModalAnswers answers;
};
