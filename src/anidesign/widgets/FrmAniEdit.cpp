// The effect editor's window: its making, placing and wiring to the
// workspace, its events passed to the model and the controls shown again
// from the model.
#include "anidesign/widgets/FrmAniEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>

#include "anidesign/AniEditModel.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "core/AniStyleRecord.h"
#include "core/widgets/UpDown.h"
#include "foundation/Numeric.h"
#include "player/widgets/PictureBox.h"

namespace {

// The window's layout in pixels (15 twips each); the frames' first rows
// start below their captions.
constexpr int kTwipsPerPixel = 15;
// A pixel size, so the fixed layout does not grow with the system's font scaling.
constexpr int kFontPx = 12;
constexpr int kRowHeight = 20;
constexpr int kArrowWidth = 16;
// Frame rectangles inside the dialog. The result frame's bottom is 140 + 38 = 178, which matches
// the parameter frame's 2 + 176. The buttons start 6 px below at 184 and end at 208, inside
// kHeight 212.
const QRect kColourFrame(4, 2, 132, 136);
const QRect kStyleFrame(140, 2, 198, 136);
const QRect kParamFrame(342, 2, 120, 176);
const QRect kResultFrame(4, 140, 334, 38);
constexpr int kButtonTop = 184;

// Captions of the seven boxes' labels, LabTop .. LabHide.
constexpr const char* kBoxLabels[7] = {"循环起点", "循环宽度", "循环数量", "循环间距", "堆积数量", "点亮周期", "熄灭周期"};
// Object names, index for index with kBoxLabels.
constexpr const char* kBoxLabelNames[7] = {"LabTop", "LabWidth", "LabCount", "LabSpace", "LabOption", "LabShow", "LabHide"};
// Grounds of the colour switches "红", "绿", "兰".
const QColor kSwitchGrounds[3] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};

// Creates a named child at a fixed position. The window uses no layouts, which is why its size is
// fixed.
template <class W>
W* Make(QWidget* parent, const char* name, const QRect& r)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    return w;
}

// Labels given no name keep an empty object name.
QLabel* Label(QWidget* parent, const char* text, const QRect& r, const char* name = "")
{
    auto* l = Make<QLabel>(parent, name, r);
    l->setText(QString::fromUtf8(text));
    return l;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, const QRect& r)
{
    auto* b = Make<QPushButton>(parent, name, r);
    b->setText(QString::fromUtf8(text));
    // Enter in a box presses no button.
    b->setAutoDefault(false);
    return b;
}

QComboBox* List(QWidget* parent, const char* name, const QRect& r)
{
    auto* c = Make<QComboBox>(parent, name, r);
    c->setMaxVisibleItems(24);
    return c;
}

// Shows text in a list that holds `offered` entries the user may choose.
// A text outside them (the custom effect of a custom segment) is shown as
// one more entry that cannot be chosen; an empty text shows nothing.
void ShowListText(QComboBox* list, const QString& text, int offered)
{
    // Extra entries left from an earlier showing are dropped first, so a stale custom text can
    // never be matched.
    while (list->count() > offered)
        list->removeItem(list->count() - 1);
    // An empty text that is not found stays at -1, and setCurrentIndex(-1) shows nothing.
    int i = list->findText(text, Qt::MatchExactly);
    if (i < 0 && !text.isEmpty()) {
        list->addItem(text);
        i = list->count() - 1;
        // A list whose model is not a QStandardItemModel keeps the added entry enabled.
        if (auto* m = qobject_cast<QStandardItemModel*>(list->model()))
            m->item(i)->setEnabled(false);
    }
    list->setCurrentIndex(i);
}

void ShowArrows(UpDown* ud, const ArrowRange& range, const QString& text)
{
    // Blocked so that the control emits no Change, and showing the model never calls it back. The
    // range is set before the value.
    const QSignalBlocker quiet(ud);
    ud->SetRange(range.Min, range.Max);
    ud->SetValue(LeadingInt(text));
}

void SetText(QLineEdit* box, const QString& text)
{
    // The text is set only when it differs, so the cursor and selection of a box that already
    // shows the right text are left alone.
    if (box->text() != text)
        box->setText(text);
}

QRectF InTwips(const QRect& r)
{
    // Pixel rectangles are scaled by 15: (4, 2, 132, 136) becomes (60, 30, 1980, 2040).
    return {double(r.x()) * kTwipsPerPixel, double(r.y()) * kTwipsPerPixel, double(r.width()) * kTwipsPerPixel,
            double(r.height()) * kTwipsPerPixel};
}

} // namespace

// ---------------------------------------------------------------- opening

void FrmAniEdit::ShowAniEdit(QWidget* owner, bool IsAdd)
{
    Run(owner, IsAdd, AniEditor());
}

void FrmAniEdit::Run(QWidget* owner, bool IsAdd, AniEditModel& model)
{
    // The workspace the editor works in: its play picture, its rows and
    // cells, and the clip editor it opens.
    const QPointer<FrmAniMain> ws = qobject_cast<FrmAniMain*>(owner);
    // The callbacks hold a QPointer. Once the workspace is destroyed, or if the owner is not a
    // workspace at all, PicPlay gives null and reloading does nothing.
    model.Workspace.PicPlay = [ws]() -> PictureSurface* { return ws ? ws->PicPlay : nullptr; };
    model.Workspace.LoadZuAndAniData = [ws] {
        if (ws)
            ws->LoadZuAndAniData();
    };
    // Cleared on each run, so a clip-editor callback from an earlier run does not outlive an unset
    // hook.
    model.Workspace.ShowAniCustom = nullptr;
    if (AniMainHooks::ShowAniCustom.IsSet())
        model.Workspace.ShowAniCustom = [owner = QPointer<QWidget>(owner)] { AniMainHooks::ShowAniCustom(owner); };

    // exec runs an event loop during which destroying the owner also destroys this child dialog.
    // The QPointer then becomes null, and the delete after exec does nothing.
    QPointer<FrmAniEdit> w = new FrmAniEdit(model, owner);
    // IsAdd must be set before Load. The window is placed before Activate. The lists are filled
    // after Activate, once the group's colour kind is known, and then shown.
    model.IsAdd = IsAdd;
    model.Load();
    w->Place(owner);
    model.Activate();
    w->FillLists();
    w->ShowControls();
    w->exec();
    delete w.data();
}

FrmAniEdit::FrmAniEdit(AniEditModel& model, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , model_(model)
{
    setObjectName(QStringLiteral("FrmAniEdit"));
    setWindowTitle(QStringLiteral("自动生成动画"));
    QFont f = font();
    f.setPixelSize(kFontPx);
    setFont(f);
    // The size is fixed because every control has an absolute position.
    setFixedSize(kWidth, kHeight);

    auto* colour = Make<QGroupBox>(this, "Frame1", kColourFrame);
    colour->setTitle(QStringLiteral("三原色效果设定"));
    BuildColourFrame(colour);
    auto* style = Make<QGroupBox>(this, "Frame2", kStyleFrame);
    style->setTitle(QStringLiteral("样式与渐变设定"));
    BuildStyleFrame(style);
    auto* params = Make<QGroupBox>(this, "Frame3", kParamFrame);
    params->setTitle(QStringLiteral("动画参数设置"));
    BuildParamFrame(params);
    BuildBottom();
    ConnectEvents();
    // The model calls this for each preview frame; the destructor clears it.
    model_.PreviewFrameShown = [this] { ShowPreviewFrame(); };
}

FrmAniEdit::~FrmAniEdit()
{
    // Cleared first, so that Unload below reports no frame to a window being destroyed. If the
    // model is still loaded here, done never ran.
    model_.PreviewFrameShown = nullptr;
    if (model_.IsLoaded()) {
        // Destroyed with its owner: the preview stops; the owner being
        // destroyed is not called back.
        model_.Workspace = AniEditWorkspace{};
        model_.Unload();
    }
}

void FrmAniEdit::BuildColourFrame(QWidget* frame)
{
    Label(frame, "选择编辑的颜色", QRect(8, 18, 118, 14));
    CmbParaRGB = List(frame, "CmbParaRGB", QRect(8, 34, 118, kRowHeight));
    Label(frame, "选择预览颜色", QRect(8, 62, 118, 14));
    const char* captions[3] = {"红", "绿", "兰"};
    for (int i = 0; i < 3; ++i) {
        // Made under a shared name, then renamed ChkRGB1 to ChkRGB3.
        QCheckBox* c = Make<QCheckBox>(frame, "ChkRGB", QRect(8 + 39 * i, 78, 37, kRowHeight));
        c->setObjectName(QStringLiteral("ChkRGB%1").arg(i + 1));
        c->setText(QString::fromUtf8(captions[i]));
        // Each switch shows its colour as the ground, with white text.
        c->setStyleSheet(QStringLiteral("QCheckBox { background-color: %1; color: white; padding-left: 2px; }")
                             .arg(kSwitchGrounds[i].name()));
        ChkRGB[static_cast<size_t>(i)] = c;
    }
    ChkRGBinPhase = Make<QCheckBox>(frame, "ChkRGBinPhase", QRect(8, 106, 118, kRowHeight));
    ChkRGBinPhase->setText(QStringLiteral("三色关键值同步"));
}

void FrmAniEdit::BuildStyleFrame(QWidget* frame)
{
    constexpr int kLabelWidth = 76;
    constexpr int kField = 86;
    constexpr int kFieldWidth = 104;
    // Rows are 24 px apart from 16, so row(4) = 112. Labels sit 3 px lower to line their text up
    // with the 20 px boxes.
    const auto row = [](int k) { return 16 + 24 * k; };
    Label(frame, "选择动画样式", QRect(8, row(0) + 3, kLabelWidth, 14));
    CmbAniType = List(frame, "CmbAniType", QRect(kField, row(0), kFieldWidth, kRowHeight));
    Label(frame, "载入预设参数", QRect(8, row(1) + 3, kLabelWidth, 14));
    TxtStyles = Make<QLineEdit>(frame, "TxtStyles", QRect(kField, row(1), kFieldWidth - 22, kRowHeight));
    // The open button takes the last 22 px of the field: the text box is 82 px wide from 86, and
    // the button is at 168.
    CmdOpenStyles = Make<QToolButton>(frame, "CmdOpenStyles", QRect(kField + kFieldWidth - 22, row(1), 22, kRowHeight));
    CmdOpenStyles->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    CmdOpenStyles->setToolTip(QStringLiteral("载入预设参数"));
    // Pressing it takes the focus, so that a box typed into is read first.
    CmdOpenStyles->setFocusPolicy(Qt::StrongFocus);
    CmdSaveStyles = Button(frame, "CmdSaveStyles", "保存当前参数", QRect(kField, row(2) - 1, kFieldWidth, 22));
    Label(frame, "选择渐变类型", QRect(8, row(3) + 3, kLabelWidth, 14));
    CmbGrType = List(frame, "CmbGrType", QRect(kField, row(3), kFieldWidth, kRowHeight));
    Label(frame, "渐变级数", QRect(8, row(4) + 3, kLabelWidth, 14));
    TxtGrLevel = Make<QLineEdit>(frame, "TxtGrLevel", QRect(kField, row(4), 40, kRowHeight));
    // Read-only, so the level changes only through UpDnGrLevel's arrows.
    TxtGrLevel->setReadOnly(true);
    TxtGrLevel->setAlignment(Qt::AlignCenter);
    UpDnGrLevel = Make<UpDown>(frame, "UpDnGrLevel", QRect(kField + 40, row(4), kArrowWidth, kRowHeight));
}

void FrmAniEdit::BuildParamFrame(QWidget* frame)
{
    for (int i = 0; i < 7; ++i) {
        // Boxes are 22 px apart. Box 7 (i = 6) sits at 150 and ends at 170, inside the 176 px
        // frame.
        const int top = 18 + 22 * i;
        LabXH[static_cast<size_t>(i)] = Label(frame, kBoxLabels[i], QRect(8, top + 3, 52, 14), kBoxLabelNames[i]);
        QLineEdit* box = Make<QLineEdit>(frame, "txtXH", QRect(60, top, 36, kRowHeight));
        box->setObjectName(QStringLiteral("txtXH%1").arg(i + 1));
        box->setAlignment(Qt::AlignCenter);
        // A placeholder "1" until ShowControls shows the model's values.
        box->setText(QStringLiteral("1"));
        // The filter catches the box's focus-out, which is when the model reads the box.
        box->installEventFilter(this);
        txtXH[static_cast<size_t>(i)] = box;
        // Made under a shared name, then renamed UpDown1_1 to UpDown1_7.
        UpDown* ud = Make<UpDown>(frame, "UpDown1", QRect(96, top, kArrowWidth, kRowHeight));
        ud->setObjectName(QStringLiteral("UpDown1_%1").arg(i + 1));
        UpDown1[static_cast<size_t>(i)] = ud;
    }
}

void FrmAniEdit::BuildBottom()
{
    auto* frame = Make<QGroupBox>(this, "Frame4", kResultFrame);
    LabUserZhen = Make<QLabel>(frame, "LabUserZhen", QRect(8, 4, 150, 14));
    LabPlayZhen = Make<QLabel>(frame, "LabPlayZhen", QRect(176, 4, 150, 14));
    ProBarAniPre = Make<QProgressBar>(frame, "ProBarAniPre", QRect(8, 21, 318, 11));
    ProBarAniPre->setTextVisible(false);

    ChkPreview = Make<QCheckBox>(this, "ChkPreview", QRect(8, kButtonTop + 2, 106, kRowHeight));
    ChkPreview->setText(QStringLiteral("预览动画效果"));
    CmdCustom = Button(this, "CmdCustom", "自定义动画编辑", QRect(118, kButtonTop, 112, 24));
    CmdApply = Button(this, "CmdApply", "应用动画样式", QRect(234, kButtonTop, 112, 24));
    CmdExit = Button(this, "CmdExit", "取消并退出", QRect(350, kButtonTop, 112, 24));
}

// ---------------------------------------------------------------- events

template <class F>
void FrmAniEdit::Event(F&& act)
{
    // filling_ stops the signals raised while ShowControls writes the controls. The action may
    // close the model, so the controls are shown again only if it is still loaded.
    if (filling_ || !model_.IsLoaded())
        return;
    act();
    if (model_.IsLoaded())
        ShowControls();
}

void FrmAniEdit::ConnectEvents()
{
    // activated is emitted only for a user's choice, never by setCurrentIndex. The item's text is
    // passed, and the disabled extra entry cannot be chosen.
    connect(CmbAniType, &QComboBox::activated, this,
            [this](int i) { Event([&] { model_.CmbAniTypeClick(CmbAniType->itemText(i)); }); });
    connect(CmbParaRGB, &QComboBox::activated, this,
            [this](int i) { Event([&] { model_.CmbParaRGBClick(CmbParaRGB->itemText(i)); }); });
    connect(CmbGrType, &QComboBox::activated, this,
            [this](int i) { Event([&] { model_.CmbGrTypeClick(CmbGrType->itemText(i)); }); });
    connect(ChkRGBinPhase, &QCheckBox::clicked, this,
            [this](bool ticked) { Event([&] { model_.ChkRGBinPhaseClick(ticked); }); });
    for (int i = 0; i < 7; ++i) {
        QLineEdit* box = txtXH[static_cast<size_t>(i)];
        UpDown* ud = UpDown1[static_cast<size_t>(i)];
        // The arrows step from the number typed.
        connect(box, &QLineEdit::textEdited, ud, [ud](const QString& t) {
            const QSignalBlocker quiet(ud);
            ud->SetValue(LeadingInt(t));
        });
        // The model numbers the boxes from 1 to 7.
        connect(ud, &UpDown::Change, this,
                [this, i](int32_t v) { Event([&] { model_.UpDown1Change(i + 1, v); }); });
    }
    connect(UpDnGrLevel, &UpDown::Change, this, [this](int32_t v) { Event([&] { model_.UpDnGrLevelChange(v); }); });
    connect(ChkPreview, &QCheckBox::clicked, this,
            [this](bool ticked) { Event([&] { model_.ChkPreviewMouseUp(ticked); }); });
    for (int i = 0; i < 3; ++i)
        connect(ChkRGB[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                [this, i](bool ticked) { Event([&] { model_.ChkRGBMouseUp(i + 1, ticked); }); });
    connect(CmdOpenStyles, &QToolButton::clicked, this, [this] { Event([&] { model_.CmdOpenStylesClick(this); }); });
    connect(CmdSaveStyles, &QPushButton::clicked, this, [this] { Event([&] { model_.CmdSaveStylesClick(this); }); });
    connect(CmdApply, &QPushButton::clicked, this, &FrmAniEdit::CmdApply_Click);
    connect(CmdCustom, &QPushButton::clicked, this, &FrmAniEdit::CmdCustom_Click);
    // reject goes through done, which runs the closing steps.
    connect(CmdExit, &QPushButton::clicked, this, &FrmAniEdit::reject);
}

bool FrmAniEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // A box is read when the focus moves to another control of this
        // window, not when another window takes it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // A focus move within the window, such as Tab or a click, reads the box. The event still
        // goes on to the base filter.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            for (int i = 0; i < 7; ++i)
                if (watched == txtXH[static_cast<size_t>(i)])
                    Event([&] { model_.TxtXHLostFocus(i + 1, txtXH[static_cast<size_t>(i)]->text()); });
        }
    }
    return QDialog::eventFilter(watched, e);
}

void FrmAniEdit::CmdApply_Click()
{
    // The same guard as Event, but Apply closes the window instead of showing the controls again.
    if (filling_ || !model_.IsLoaded())
        return;
    model_.CmdApplyClick();
    accept();
}

void FrmAniEdit::CmdCustom_Click()
{
    // The model's enabled flag is checked as well as the button's state.
    if (filling_ || !model_.IsLoaded() || !model_.Controls.CmdCustomEnabled)
        return;
    // The clip editor shows over the workspace with this window out of the
    // way; the model stops the preview before it hands the segment over.
    hide();
    model_.CmdCustomClick();
    // accept goes through done, which unloads the model if it is still loaded.
    accept();
}

void FrmAniEdit::done(int r)
{
    // The IsLoaded check makes the closing steps run only once, whether done or the destructor
    // comes first.
    if (model_.IsLoaded())
        model_.Unload();
    QDialog::done(r);
}

// ---------------------------------------------------------------- showing

void FrmAniEdit::FillLists()
{
    // Blocked so that clearing and filling the lists emit no signals.
    const QSignalBlocker a(CmbAniType), b(CmbGrType), c(CmbParaRGB);
    CmbAniType->clear();
    CmbAniType->addItems(AniEditModel::AniTypeList());
    CmbGrType->clear();
    CmbGrType->addItems(AniEditModel::GrTypeList());
    CmbParaRGB->clear();
    // The colour list depends on whether the group is RGB.
    CmbParaRGB->addItems(AniEditModel::ParaRGBList(AniEditState().IsRGB != 0));
}

void FrmAniEdit::ShowControls()
{
    // Set for the whole method, so no control change made here reaches the model.
    filling_ = true;
    const AniEditControls& c = model_.Controls;
    // The offered count comes from the same list that FillLists used, so any extra entry lies
    // beyond it.
    ShowListText(CmbParaRGB, c.CmbParaRGB,
                 static_cast<int>(AniEditModel::ParaRGBList(AniEditState().IsRGB != 0).size()));
    CmbParaRGB->setEnabled(c.CmbParaRGBEnabled);
    for (size_t i = 0; i < 3; ++i) {
        ChkRGB[i]->setChecked(c.ChkRGB[i]);
        ChkRGB[i]->setEnabled(c.ChkRGBEnabled);
    }
    ChkRGBinPhase->setChecked(c.ChkRGBinPhase);

    ShowListText(CmbAniType, c.CmbAniType, static_cast<int>(AniEditModel::AniTypeList().size()));
    ShowListText(CmbGrType, c.CmbGrType, static_cast<int>(AniEditModel::GrTypeList().size()));
    SetText(TxtStyles, c.TxtStyles);
    SetText(TxtGrLevel, c.TxtGrLevel);
    // The arrows take their range from the model and their value from the box's text.
    ShowArrows(UpDnGrLevel, c.UpDnGrLevel, c.TxtGrLevel);

    for (size_t i = 0; i < 7; ++i) {
        SetText(txtXH[i], c.TxtXH[i]);
        txtXH[i]->setEnabled(c.BoxEnabled[i]);
        UpDown1[i]->setEnabled(c.BoxEnabled[i]);
        ShowArrows(UpDown1[i], c.UpDown1[i], c.TxtXH[i]);
    }
    // Only boxes 1, 2 and 5 change their captions; the others keep kBoxLabels.
    LabXH[0]->setText(c.LabTop);
    LabXH[1]->setText(c.LabWidth);
    LabXH[4]->setText(c.LabOption);

    LabUserZhen->setText(c.LabUserZhen);
    ProBarAniPre->setRange(c.ProBarAniPreMin, c.ProBarAniPreMax);
    ShowPreviewFrame();
    ChkPreview->setChecked(c.ChkPreview);
    CmdCustom->setEnabled(c.CmdCustomEnabled);
    filling_ = false;
}

void FrmAniEdit::ShowPreviewFrame()
{
    LabPlayZhen->setText(model_.Controls.LabPlayZhen);
    ProBarAniPre->setValue(model_.Controls.ProBarAniPre);
}

void FrmAniEdit::Place(QWidget* owner)
{
    // The area is the workspace's main window, else the owner's top window, else the screen's
    // available area. With none of these it is an empty rectangle.
    QWidget* main = nullptr;
    if (auto* ws = qobject_cast<FrmAniMain*>(owner))
        main = ws->MainWindow();
    if (!main && owner)
        main = owner->window();
    QRect area;
    if (main)
        area = main->frameGeometry();
    else if (const QScreen* s = screen())
        area = s->availableGeometry();
    // Placement works in twips: the area and this window's frame size are scaled by 15. The result
    // is divided back by 15 and rounded with RoundHalfEven.
    const QPointF at = AniEditModel::Placement(InTwips(area), InTwips(QRect(QPoint(), frameGeometry().size())).size());
    move(RoundHalfEven(at.x() / kTwipsPerPixel), RoundHalfEven(at.y() / kTwipsPerPixel));
}
