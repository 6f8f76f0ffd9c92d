// The template browser's window: its controls, the two uses' showing,
// confirm and cancel, the strip and the clip preview.
#include "clipeditor/widgets/FrmTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QScrollBar>
#include <algorithm>

#include "clipeditor/TemplateBrowserPictures.h"
#include "clipeditor/TemplateBrowserRules.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "core/widgets/UpDown.h"
#include "foundation/Numeric.h"
#include "player/QtPlayerClock.h"

namespace {

// QPointer clears itself when the browser is deleted, so Prepare makes a new one.
QPointer<FrmTemplate>& TheBrowser()
{
    static QPointer<FrmTemplate> instance;
    return instance;
}

// The window's layout in pixels.
constexpr int kWidth = 600;
constexpr int kHeight = 364;
constexpr int kBrowserMargin = 8;
constexpr int kStripTop = 8;
constexpr int kScrollWidth = 16;
constexpr int kPreviewTop = 104;   // the one-row preview strip and its + and - buttons
constexpr int kPreviewHeight = 24;
constexpr int kButton = 24;
constexpr int kListsTop = 136;
constexpr int kListsHeight = 220;
constexpr int kDirWidth = 170;
constexpr int kFilesWidth = 240;
constexpr int kFramesLeft = 432;
constexpr int kFrameWidth = 160;
constexpr int kFrameHeight = 180;
constexpr int kCmdTop = 326;
constexpr int kCmdWidth = 76;
constexpr int kCmdHeight = 28;
// The strip stops 2 pixels above the preview strip (template use).
constexpr int kBrowserStripGap = 2;

const QString kTitleTemplates = QStringLiteral("装入模板");
const QString kTitleClip = QStringLiteral("打开动画片断");
const QString kWidthLabel = QStringLiteral("模板宽:");
const QString kFramesLabel = QStringLiteral("帧数:");
const QString kLampsLabel = QStringLiteral("路数:");

// A left click on the editor's template strip opens the browser.
class StripClick : public QObject {
public:
    // Parented to the editor, so the filter goes with it.
    explicit StripClick(FrmAniCustom* editor) : QObject(editor), editor_(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Acts on the release of the left button and passes the event on unchanged.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            FrmTemplate::ShowFor(editor_, TemplateBrowser::kTemplates);
        return QObject::eventFilter(watched, e);
    }

private:
    FrmAniCustom* editor_;
};

QLabel* Caption(const QString& text, QWidget* parent, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    // Sizes the label to its text.
    l->adjustSize();
    return l;
}

}  // namespace

// stepper_ is built on *clock_, which needs clock_ declared before stepper_ so that it is set
// first.
FrmTemplate::FrmTemplate(std::unique_ptr<PlayerClock> clock)
    : QDialog(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      clock_(std::move(clock)), stepper_(*clock_)
{
    setObjectName(QStringLiteral("FrmTemplate"));
    setWindowTitle(kTitleTemplates);
    setFixedSize(kWidth, kHeight);
    Build();
    // The bool ShowClipFrame returns goes back to the stepper.
    stepper_.ShowFrame = [this](int32_t frame) { return ShowClipFrame(frame); };
    // The reload shows each chosen file's path as it reads it.
    Browser.TitleChanged = [this](const QString& path) { setWindowTitle(path); };
}

FrmTemplate* FrmTemplate::Instance()
{
    return TheBrowser();
}

void FrmTemplate::Release()
{
    delete TheBrowser().data();
}

// Connects an editor to the browser: the ShowTemplateBrowser hook, the open and load-template
// actions, and a click filter on the editor's template strip.
void FrmTemplate::WireEditor(FrmAniCustom* editor)
{
    // The hook is set on the class, not on this editor, so it keeps a QPointer and does nothing
    // once the editor is gone.
    const QPointer<FrmAniCustom> e(editor);
    FrmAniCustom::ShowTemplateBrowser.Set([e](int type) {
        if (e)
            ShowFor(e, type);
    });
    const std::pair<const char*, int> commands[] = {
        {"mnuOpenCustom", TemplateBrowser::kClip},
        {"Open", TemplateBrowser::kClip},
        {"mnuLoadTemplate", TemplateBrowser::kTemplates},
    };
    // Names with no action are skipped; type is copied into the capture because a structured
    // binding cannot be captured by name before C++20.
    for (const auto& [name, type] : commands)
        if (QAction* a = editor->Action(QString::fromLatin1(name))) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, editor, [editor, type = type] { ShowFor(editor, type); });
        }
    if (editor->PicTemplate)
        editor->PicTemplate->installEventFilter(new StripClick(editor));
}

// Returns nullptr while the window is shown, so a second request is ignored; otherwise makes the
// window once, with the hook's clock or a QtPlayerClock, resets it for the use asked for and
// centres it.
FrmTemplate* FrmTemplate::Prepare(FrmAniCustom* editor, int type)
{
    QPointer<FrmTemplate>& w = TheBrowser();
    if (w && w->isVisible())
        return nullptr;
    if (!w) {
        std::unique_ptr<PlayerClock> clock;
        if (PreviewClockHook.IsSet())
            clock = PreviewClockHook();
        if (!clock)
            clock = std::make_unique<QtPlayerClock>();
        w = new FrmTemplate(std::move(clock));
        // One window for the run, gone with the program.
        connect(qApp, &QCoreApplication::aboutToQuit, w.data(), [] { Release(); });
    }
    w->editor_ = editor;
    // Any type other than kClip means template use.
    w->ShowType = type == TemplateBrowser::kClip ? TemplateBrowser::kClip : TemplateBrowser::kTemplates;
    w->Activate();
    // The window belongs to no other (it lives for the run) but stays above
    // the editor that opens it, centred on the editor's screen.
    w->winId();
    if (editor && editor->window()->windowHandle() && w->windowHandle())
        w->windowHandle()->setTransientParent(editor->window()->windowHandle());
    // Fallback when no screen is found: this rect's centre is (511, 383), placing the 600 by 364
    // window at (211, 201).
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = editor ? editor->screen() : QGuiApplication::primaryScreen())
        screen = s->availableGeometry();
    w->move(screen.center() - QPoint(kWidth / 2, kHeight / 2));
    return w;
}

void FrmTemplate::ShowFor(FrmAniCustom* editor, int type)
{
    // Modal: returns once the window hides.
    if (FrmTemplate* w = Prepare(editor, type))
        w->exec();
}

FrmTemplate* FrmTemplate::Open(FrmAniCustom* editor, int type)
{
    // Non-modal; the caller gets null when the window was already shown.
    FrmTemplate* w = Prepare(editor, type);
    if (w)
        w->show();
    return w;
}

void FrmTemplate::Build()
{
    PicTemplate = new ClipPicture(this);
    PicTemplate->setObjectName(QStringLiteral("PicTemplate"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The bar sits at x = 600 - 8 - 16 = 576 and stops 2 pixels above the preview strip, 104 - 2 -
    // 8 = 94 high.
    VScroll1->setGeometry(kWidth - kBrowserMargin - kScrollWidth, kStripTop, kScrollWidth,
                          kPreviewTop - kBrowserStripGap - kStripTop);
    // Nothing to scroll until DrawStrip sets the range.
    VScroll1->setRange(0, 0);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { DrawStrip(); });

    CmdUp = new QPushButton(QStringLiteral("+"), this);
    CmdUp->setObjectName(QStringLiteral("CmdUp"));
    CmdUp->setToolTip(QStringLiteral("上移模板"));
    CmdUp->setGeometry(kBrowserMargin, kPreviewTop, kButton, kButton);
    connect(CmdUp, &QPushButton::clicked, this, [this] { AddSelected(); });
    CmdDown = new QPushButton(QStringLiteral("-"), this);
    CmdDown->setObjectName(QStringLiteral("CmdDown"));
    CmdDown->setToolTip(QStringLiteral("下移模板"));
    CmdDown->setGeometry(kBrowserMargin + kButton + 2, kPreviewTop, kButton, kButton);
    connect(CmdDown, &QPushButton::clicked, this, [this] { RemoveLast(); });
    PicTempPreview = new ClipPicture(this);
    PicTempPreview->setObjectName(QStringLiteral("PicTempPreview"));
    const int previewLeft = kBrowserMargin + 2 * kButton + 6;
    // The preview starts right of the two buttons, at 8 + 48 + 6 = 62, and runs to the right
    // margin, 530 wide.
    PicTempPreview->setGeometry(previewLeft, kPreviewTop, kWidth - kBrowserMargin - previewLeft, kPreviewHeight);

    const auto list = [this](const char* name, int x, int width) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setViewMode(QListView::ListMode);
        l->setFlow(QListView::TopToBottom);
        l->setWrapping(true);
        l->setResizeMode(QListView::Adjust);
        l->setIconSize(QSize(16, 16));
        l->setGeometry(x, kListsTop, width, kListsHeight);
        return l;
    };
    ListDir = list("ListDir", kBrowserMargin, kDirWidth);
    ListFiles = list("ListFiles", kBrowserMargin + kDirWidth + 6, kFilesWidth);
    // A file is renamed by clicking it again once selected or by the edit key; the edited item
    // reaches RenameFile through itemChanged.
    ListFiles->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    ListFiles->installEventFilter(this);
    connect(ListDir, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { FolderClick(i); });
    connect(ListFiles, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { FileClick(i); });
    // A double click adds the file only in template use.
    connect(ListFiles, &QListWidget::itemDoubleClicked, this, [this] {
        if (ShowType == TemplateBrowser::kTemplates)
            AddSelected();
    });
    connect(ListFiles, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { RenameFile(i); });

    BuildSettings();

    CmdOK = new QPushButton(QStringLiteral("确定"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(kFramesLeft, kCmdTop, kCmdWidth, kCmdHeight);
    // Default so Enter confirms; CmdExit is kept out of auto-default.
    CmdOK->setDefault(true);
    CmdOK->setAutoDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, [this] { Confirm(); });
    CmdExit = new QPushButton(QStringLiteral("取消"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setGeometry(kWidth - kBrowserMargin - kCmdWidth, kCmdTop, kCmdWidth, kCmdHeight);
    CmdExit->setAutoDefault(false);
    connect(CmdExit, &QPushButton::clicked, this, [this] { Cancel(); });
}

void FrmTemplate::BuildSettings()
{
    // Both frames share one place; Activate shows Frame1 for templates and Frame2 for a clip.
    const auto frame = [this](const char* name) {
        auto* f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setFrameShape(QFrame::StyledPanel);
        f->setGeometry(kFramesLeft, kListsTop, kFrameWidth, kFrameHeight);
        return f;
    };
    const int inner = kFrameWidth - 16;
    Frame1 = frame("Frame1");
    Caption(QStringLiteral("模板转换"), Frame1, 8, 8);
    CmbTemplateStrecth = new QComboBox(Frame1);
    CmbTemplateStrecth->setObjectName(QStringLiteral("CmbTemplateStrecth"));
    CmbTemplateStrecth->addItem(QStringLiteral("原始尺寸"));
    for (int n = 2; n <= 8; ++n)
        CmbTemplateStrecth->addItem(QStringLiteral("%1倍 缩小").arg(n));
    CmbTemplateStrecth->setGeometry(8, 28, inner, 24);
    connect(CmbTemplateStrecth, &QComboBox::activated, this, [this](int i) {
        // The number read from the item's text becomes Shrink; Activate maps it back to index
        // Shrink - 1, so Shrink 3 selects "3倍 缩小".
        State().Shrink = LeadingInt(CmbTemplateStrecth->itemText(i));
        Browser.BuildStrip();
        DrawStrip();
    });
    Caption(QStringLiteral("重复次数"), Frame1, 8, 60);
    TxtMutli = new QLineEdit(QStringLiteral("1"), Frame1);
    TxtMutli->setObjectName(QStringLiteral("TxtMutli"));
    TxtMutli->setReadOnly(true);
    TxtMutli->setGeometry(8, 80, 60, 22);
    UpDownMulti = new UpDown(Frame1);
    UpDownMulti->setObjectName(QStringLiteral("UpDownMulti"));
    UpDownMulti->SetRange(1, TemplateBrowser::kMaxRepeats);
    UpDownMulti->SetValue(1);
    UpDownMulti->setGeometry(68, 80, UpDownMulti->sizeHint().width(), 22);
    // Each change of the repeat count reloads the chosen templates and redraws the strip.
    connect(UpDownMulti, &UpDown::Change, this, [this](int32_t v) {
        State().Repeats = v;
        TxtMutli->setText(QString::number(v));
        Browser.Reload();
        DrawStrip();
    });
    LabWidth = new QLabel(kWidthLabel, Frame1);
    LabWidth->setObjectName(QStringLiteral("LabWidth"));
    LabWidth->setGeometry(8, 120, inner, 20);

    Frame2 = frame("Frame2");
    Caption(QStringLiteral("插入起点"), Frame2, 8, 8);
    Text1 = new QLineEdit(QStringLiteral("1"), Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(8, 28, inner, 22);
    // Every edit of the text, typed or pasted, is held to the clip's room.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires for user edits only, so this setText does not loop; the text is
        // replaced only when TypeInsertStart returns a value.
        if (const std::optional<int32_t> held = Browser.TypeInsertStart(text))
            Text1->setText(QString::number(*held));
    });
    Caption(QStringLiteral("匹配方式"), Frame2, 8, 60);
    CmbCustomStrecth = new QComboBox(Frame2);
    CmbCustomStrecth->setObjectName(QStringLiteral("CmbCustomStrecth"));
    CmbCustomStrecth->addItems({QStringLiteral("插值缩放"), QStringLiteral("直接缩放"), QStringLiteral("左对齐"),
                                QStringLiteral("右对齐"), QStringLiteral("中间对齐")});
    CmbCustomStrecth->setGeometry(8, 80, inner, 24);
    connect(CmbCustomStrecth, &QComboBox::activated, this, [this](int i) { State().MatchMode = i; });
    LabTotalZen = new QLabel(kFramesLabel, Frame2);
    LabTotalZen->setObjectName(QStringLiteral("LabTotalZen"));
    LabTotalZen->setGeometry(8, 116, inner, 20);
    LabSnpCount = new QLabel(kLampsLabel, Frame2);
    LabSnpCount->setObjectName(QStringLiteral("LabSnpCount"));
    LabSnpCount->setGeometry(8, 140, inner, 20);
    Frame2->hide();
}

// Resets the window for ShowType each time it is prepared: stops the preview, empties both lists,
// restores the repeat and shrink controls, blanks the preview, shows the controls of the use and
// refills the folders.
void FrmTemplate::Activate()
{
    TemplateBrowserState& s = State();
    StopPreview();
    filling_ = true;
    ListDir->clear();
    ListFiles->clear();
    filling_ = false;
    folderKey_.clear();
    TxtMutli->setText(QString::number(s.Repeats));
    {
        // Blocked so setting the value does not emit Change, whose handler would reload.
        const QSignalBlocker block(UpDownMulti);
        UpDownMulti->SetValue(s.Repeats);
    }
    CmbTemplateStrecth->setCurrentIndex(std::clamp(s.Shrink - 1, 0, CmbTemplateStrecth->count() - 1));
    Canvas(PicTempPreview).fill(palette().color(QPalette::Window));
    PicTempPreview->update();
    const bool clip = ShowType == TemplateBrowser::kClip;
    for (QWidget* w : {static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(CmdUp),
                       static_cast<QWidget*>(CmdDown), static_cast<QWidget*>(PicTempPreview)})
        w->setVisible(!clip);
    Frame1->setVisible(!clip);
    Frame2->setVisible(clip);
    if (clip) {
        // For a clip the picture takes the full inner width, 584, and reaches the preview strip's
        // bottom, 104 + 24 - 8 = 120 high.
        PicTemplate->setGeometry(kBrowserMargin, kStripTop, kWidth - 2 * kBrowserMargin, kPreviewTop + kPreviewHeight - kStripTop);
        Canvas(PicTemplate).fill(Qt::black);
        PicTemplate->update();
        CmbCustomStrecth->setCurrentIndex(s.MatchMode);
        setWindowTitle(kTitleClip);
        FillFolders();
        // A clip must be loaded again before Confirm inserts it.
        s.ClipLoaded = false;
        return;
    }
    PicTemplate->setGeometry(kBrowserMargin, kStripTop, VScroll1->x() - kBrowserMargin, kPreviewTop - kBrowserStripGap - kStripTop);
    Canvas(PicTemplate).fill(palette().color(QPalette::Window));
    PicTemplate->update();
    setWindowTitle(kTitleTemplates);
    FillFolders();
    // Work starts from the confirmed list, so a cancel leaves ConfirmedTemplates as they were.
    s.ChosenTemplates = s.ConfirmedTemplates;
    Browser.Reload();
    Reloaded();
}

void FrmTemplate::DrawStrip()
{
    TemplateBrowserState& s = State();
    // A repeat count of 0 marks the strip not ready, so nothing is drawn.
    if (s.Repeats == 0)
        s.StripReady = false;
    if (!s.StripReady || ShowType != TemplateBrowser::kTemplates)
        return;
    ShowWidth(s.StripCount);
    QImage& image = Canvas(PicTemplate);
    {
        // Blocked because setRange may clamp the value and emit valueChanged, whose handler calls
        // DrawStrip again.
        const QSignalBlocker block(VScroll1);
        const int32_t rows = TemplateBrowserRules::RowsNeeded(s.StripCount, image.width());
        VScroll1->setRange(0, TemplateBrowserRules::ScrollMax(rows, image.height()));
    }
    TemplateBrowserPictures::DrawStrip(image, s.StripCells, s.StripCount, VScroll1->value(),
                                       palette().color(QPalette::Window));
    PicTemplate->update();
}

void FrmTemplate::Confirm()
{
    TemplateBrowserState& s = State();
    // Does nothing without an editor.
    if (!editor_)
        return;
    if (ShowType == TemplateBrowser::kClip) {
        // A missing clip or a failed insert leaves the window open.
        if (!s.ClipLoaded || !editor_->Doc.InsertClip(s.ClipSource, s.InsertStart, s.MatchMode))
            return;
        hide();
        editor_->LayoutControls();
        return;
    }
    // An empty choice leaves the window open.
    if (s.ChosenTemplates.isEmpty())
        return;
    // Runs while the window is still shown, so if ChkIsUseClick asks for the browser again,
    // Prepare sees it visible and returns nullptr.
    ApplyStrip();
    hide();
    editor_->Doc.ResetAutoTempCurrently();
}

// The strip becomes the editor's active template; "模板填充" is ticked
// through its own handler (cleared for an empty strip).
void FrmTemplate::ApplyStrip()
{
    const bool on = Browser.ApplyStrip(editor_->Doc);
    // setChecked fires the box's toggled handler but not its clicked one, which is why
    // ChkIsUseClick is called directly after.
    if (QCheckBox* box = editor_->ChkIsUse)
        box->setChecked(on);
    editor_->ChkIsUseClick();
    editor_->DrawTemplatePic();
}

void FrmTemplate::Cancel()
{
    // hide() also ends a running exec(); hideEvent stops the preview as well.
    hide();
    StopPreview();
}

// The close box and Escape come through reject, so they cancel the same way as CmdExit.
void FrmTemplate::reject()
{
    Cancel();
}

void FrmTemplate::hideEvent(QHideEvent* e)
{
    StopPreview();
    QDialog::hideEvent(e);
}

QImage& FrmTemplate::Canvas(ClipPicture* p)
{
    // A picture whose size changed gets a new image of at least 1 by 1, losing its old contents.
    if (p->Image().size() != p->size())
        p->Image() = QImage(p->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    return p->Image();
}

void FrmTemplate::ShowWidth(int32_t cells)
{
    LabWidth->setText(kWidthLabel + QString::number(cells));
}

void FrmTemplate::StopPreview()
{
    stepper_.Stop();
    State().PreviewStop = true;
}

bool FrmTemplate::ShowClipFrame(int32_t frame)
{
    TemplateBrowserState& s = State();
    // Frame 1 starts a showing: it clears PreviewStop and fills the frame and lamp labels.
    if (frame == 1) {
        s.PreviewStop = false;
        LabTotalZen->setText(kFramesLabel + QString::number(s.ClipFrames));
        LabSnpCount->setText(kLampsLabel + QString::number(s.ClipLamps));
    }
    const bool ok =
        TemplateBrowserPictures::DrawClipFrame(Canvas(PicTemplate), s.ClipSource, s.ClipLamps, s.ClipFrames, frame);
    PicTemplate->update();
    return ok;
}
