#pragma once
// The automatic effect editor without its window. It holds the state of
// every control as the dialog FrmAniEdit shows it (AniEditControls), runs the
// editor's steps on the program-wide editing state (AniEditState, ClipPlanes,
// the current segment) and plays the generated clip through its preview
// (AniEditPreview). The dialog is a thin view: it shows Controls, passes each
// event to the member of the same name and refreshes itself afterwards (and
// on PreviewFrameShown). While it fills its own controls it raises no events.
//
// The workspace plugs in through Workspace (AniEditWorkspace): the play
// picture the preview draws into, its refresh after the editor closes and
// its custom clip editor. With none of them set the editor still works
// (RestAni regenerates a segment with no window at all).
//
// One editing runs from Load and Activate (the window's opening) to Unload
// (its closing, by whatever closes it): Apply, custom editing and RestAni
// unload by themselves, and a second Unload does nothing.
//
// IsAdd tells the editor that its segment was made for this editing, by
// "追加片断" or "插入片断": such a segment left with 0 frames at the close is
// deleted; another one is renamed "空帧".
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "anidesign/AniEditPreview.h"
#include "foundation/Session.h"

class EditPreviewRenderer;
class PictureSurface;
class PlayerClock;
class QObject;

// What the editor needs of the animation workspace.
struct AniEditWorkspace {
    // The workspace's play picture PicPlay, in which the preview plays; null
    // while there is none (nothing is drawn then).
    std::function<PictureSurface*()> PicPlay;
    // The workspace's LoadZuAndAniData: rows and cells rebuilt after the
    // editor closed.
    std::function<void()> LoadZuAndAniData;
    // The workspace's ShowAniCustom: shows the custom clip editor modal on
    // the current segment (already loaded into ClipPlanes) and returns when
    // it has closed. Unset: custom editing is disabled.
    std::function<void()> ShowAniCustom;
};

// An up-down's arrow range.
struct ArrowRange {
    int32_t Min = 1;
    int32_t Max = 200;
    bool operator==(const ArrowRange&) const = default;
};

// The controls of the editor window as they are to be shown.
struct AniEditControls {
    // "三原色效果设定"
    QString CmbParaRGB;               // the block chooser's text
    bool CmbParaRGBEnabled = true;
    std::array<bool, 3> ChkRGB{true, true, true};  // "红", "绿", "兰"
    bool ChkRGBEnabled = true;
    bool ChkRGBinPhase = true;        // "三色关键值同步"
    // "样式与渐变设定"
    QString CmbAniType;
    QString CmbGrType;
    QString TxtStyles;
    QString TxtGrLevel;
    ArrowRange UpDnGrLevel{1, 128};
    // "动画参数设置": boxes 1..7 at indices 0..6
    std::array<QString, 7> TxtXH{"1", "1", "1", "1", "1", "1", "1"};
    std::array<bool, 7> BoxEnabled{true, true, true, true, true, true, true};
    std::array<ArrowRange, 7> UpDown1{ArrowRange{1, 200}, ArrowRange{1, 200}, ArrowRange{1, 200},
                                      ArrowRange{1, 200}, ArrowRange{1, 200}, ArrowRange{1, 200},
                                      ArrowRange{0, 200}};
    QString LabTop = QStringLiteral("循环起点");
    QString LabWidth = QStringLiteral("循环宽度");
    QString LabOption = QStringLiteral("堆积数量");
    // the unnamed frame
    QString LabUserZhen;
    QString LabPlayZhen;
    int32_t ProBarAniPreMin = 0;
    int32_t ProBarAniPreMax = 100;
    int32_t ProBarAniPre = 0;
    // buttons
    bool ChkPreview = true;           // "预览动画效果"
    bool CmdCustomEnabled = false;    // "自定义动画编辑"
};

class AniEditModel {
public:
    // Paced by the program's clock, drawn by the program's preview renderer.
    AniEditModel();
    // Paced and drawn by the given ones (tests).
    AniEditModel(std::unique_ptr<PlayerClock> clock, std::unique_ptr<EditPreviewRenderer> renderer);
    ~AniEditModel();
    AniEditModel(const AniEditModel&) = delete;
    AniEditModel& operator=(const AniEditModel&) = delete;

    AniEditWorkspace Workspace;
    AniEditControls Controls;
    // The segment was appended or inserted for this editing (set by the
    // opener; cleared by Apply and at the close).
    bool IsAdd = false;
    // The preview has shown a new frame (ProBarAniPre and LabPlayZhen).
    std::function<void()> PreviewFrameShown;

    // ---- the window's life
    // Load: fresh controls, the generators' channel range, the renderer's
    // frame buffer.
    void Load();
    // Activate: the opening steps (state, parameters, controls, generation,
    // preview on).
    void Activate();
    // Unload: the closing steps (preview off, a segment of 0 frames deleted
    // or named "空帧", the workspace refreshed). Nothing when not loaded.
    void Unload();
    bool IsLoaded() const { return loaded_; }

    // ---- events of the controls
    void CmbAniTypeClick(const QString& text);
    void CmbParaRGBClick(const QString& text);
    void CmbGrTypeClick(const QString& text);
    void ChkRGBinPhaseClick(bool ticked);
    // Box 1..7 has lost the focus holding text.
    void TxtXHLostFocus(int box, const QString& text);
    // The arrows of box 1..7 set its number.
    void UpDown1Change(int box, int32_t value);
    void UpDnGrLevelChange(int32_t value);
    void ChkPreviewMouseUp(bool ticked);
    // Colour switch 1..3 ("红", "绿", "兰") is now ticked or not.
    void ChkRGBMouseUp(int index, bool ticked);
    // "应用动画样式": the segment written; the editor is unloaded.
    void CmdApplyClick();
    // "自定义动画编辑" (the view hides itself first): the segment written and
    // handed to the custom clip editor; the editor is unloaded. False, and
    // nothing done, while custom editing is disabled.
    bool CmdCustomClick();
    // "载入预设参数" and "保存当前参数" with the style dialogs over owner.
    void CmdOpenStylesClick(QObject* owner);
    void CmdSaveStylesClick(QObject* owner);

    // ---- public members
    void StartPreview();
    void StopPreview();
    // The edited parameters and the generated planes into the current
    // segment (gradient applied); the project marked changed when the
    // segment has frames.
    void ApplicAni();
    // Regenerates the current segment from its stored parameters and writes
    // it back, with no window.
    void RestAni();
    // The in-phase flag and the four blocks of the current segment into
    // AniEditState (zero values replaced in the segment first).
    static void AniLoadEditParaFromMainData();
    // The style copy buffer: the editor's parameters into it, or from it.
    bool Copy();
    bool Paste();

    // ---- lists and placement for the view
    // "1 -无" .. "23-反向步进" (code 99 is never offered).
    static QStringList AniTypeList();
    static QStringList GrTypeList();
    // Entries 1..3 of ParaChannelNames for a full-colour group, entry 0 else.
    static QStringList ParaRGBList(bool isRGB);
    // Top-left corner of the editor (twips): bottom centre of the main
    // window's area, 50 above its bottom edge.
    static QPointF Placement(const QRectF& mainWindow, const QSizeF& own);

    AniEditPreview& Preview() { return *preview_; }

private:
    void InitEditState();
    void ShowEditParams();
    void EnableParamBoxes(int32_t t);
    void ReadEditControls();
    void ApplyDefaultsIfFresh(int32_t b);
    void GenerateClip();
    void WriteParamsToClip();
    int32_t Box(int box) const;
    void SetBox(int box, int32_t value);
    void PreviewFrame(int32_t f);

    std::unique_ptr<PlayerClock> clock_;
    std::unique_ptr<EditPreviewRenderer> renderer_;
    std::unique_ptr<AniEditPreview> preview_;
    bool loaded_ = false;
};

// The program's effect editor.
inline AniEditModel& AniEditor()
{
    return Session::Current().Get<AniEditModel>();
}

// Fills AniLoadEditParaFromMainDataHook (the custom generator reloads the
// blocks through it). Called once at start-up.
void InstallAniEditHooks();
