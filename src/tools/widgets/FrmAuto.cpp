/*
 * Runs the automatic arrangement dialog on its own canvas. The constructor seeds the shared
 * FrmAutoState once, builds the widgets and loads the first border style. The border is edited
 * through boxes 1 to 5 or with the mouse, and ShowBorderFields writes it back into those boxes.
 * Checking preview reads the border and boxes 6 to 8, has TubeArrangement generate tubes and
 * ArrangementCanvas lay them out; unchecking reloads the style and restores the border from the
 * state. OK forces a preview, then moves the tubes into the main drawing; while busy_ is set,
 * style changes, the context menu, closing and cancelling are ignored.
 */
#include "tools/widgets/FrmAuto.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/MainCanvasObjects.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "mainwindow/RedrawOff.h"
#include "mainwindow/widgets/frmMain.h"
#include "tools/ArrangementCanvas.h"
#include "tools/BorderStyleFolder.h"
#include "tools/FrmAutoRules.h"
#include "tools/FrmAutoState.h"
#include "tools/TubeArrangement.h"

namespace {

// The first border box of a session: 2 % and 98 % of the main page.
constexpr double kNearEdge = 0.02;
constexpr double kFarEdge = 0.98;
// Pending events run at most this often while tubes are made or moved
// (milliseconds): often enough to show progress, rarely enough not to cost.
constexpr qint64 kPumpEveryMs = 100;
constexpr int kCanvasWidth = 620;
constexpr int kCanvasHeight = 520;

int32_t Whole(double v)
{
    return RoundHalfEven(v);
}

void Tell(const QString& text)
{
    MsgBox(text, Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
}

}  // namespace

// Form_Initialize touches only the shared state, so it may run before any widget exists. Form_Load
// fills the lists and loads a style, so it needs BuildForm's widgets and the view's canvas.
FrmAuto::FrmAuto(QWidget* owner) : QDialog(owner)
{
    Form_Initialize();
    BuildForm();
    Form_Load();
}

FrmAuto::~FrmAuto() = default;

// Valid only after BuildForm has created PolarAuto.
Canvas& FrmAuto::AutoCanvas() const
{
    return PolarAuto->GetCanvas();
}

// Reads the Tag that CmbCopyType_Click stores, not the list's text, so the type changes only when
// that handler has run.
int32_t FrmAuto::CopyType() const
{
    return LeadingInt(CmbCopyType->property("Tag").toString());
}

// Looked up by name on each call, so it follows whichever style document is loaded now.
int32_t FrmAuto::BorderId() const
{
    return ArrangementCanvas::FindNamed(AutoCanvas(), QString::fromLatin1(ArrangementCanvas::kBorderName));
}

// ---------------------------------------------------------------- the form

void FrmAuto::BuildForm()
{
    setWindowTitle(QStringLiteral("自动排列"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);

    auto* root = new QHBoxLayout(this);
    PolarAuto = new CanvasView(nullptr, this);
    PolarAuto->setObjectName(QStringLiteral("PolarAuto"));
    PolarAuto->setFixedSize(kCanvasWidth, kCanvasHeight);
    root->addWidget(PolarAuto);

    auto* right = new QVBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("设置自动布局参数"), this);
    auto* grid = new QGridLayout(Frame1);
    CmbFilesList = new QComboBox(Frame1);
    CmbFilesList->setEditable(false);
    CmbCopyType = new QComboBox(Frame1);
    CmbCopyType->setEditable(false);
    grid->addWidget(new QLabel(QStringLiteral("边框样式"), Frame1), 0, 0);
    grid->addWidget(CmbFilesList, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("排列方式"), Frame1), 1, 0);
    grid->addWidget(CmbCopyType, 1, 1);
    // Rows 0 and 1 hold the two lists, so box i goes in row i + 1 and the progress bar goes below
    // the last box; TxtPart[0] stays null.
    for (int i = 1; i <= FrmAutoRules::kBoxCount; ++i) {
        LabPart[i] = new QLabel(FrmAutoRules::Label(i, 1), Frame1);
        TxtPart[i] = new QLineEdit(Frame1);
        TxtPart[i]->setObjectName(QStringLiteral("TxtPart%1").arg(i));
        // Routes the boxes' key and focus events through eventFilter, which maps each box back to
        // its index.
        TxtPart[i]->installEventFilter(this);
        grid->addWidget(LabPart[i], i + 1, 0);
        grid->addWidget(TxtPart[i], i + 1, 1);
    }
    ProBar1 = new QProgressBar(Frame1);
    ProBar1->setVisible(false);
    grid->addWidget(ProBar1, FrmAutoRules::kBoxCount + 2, 0, 1, 2);
    right->addWidget(Frame1);

    ChkPreview = new QCheckBox(QStringLiteral("预览"), this);
    right->addWidget(ChkPreview);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    CmdOk = new QPushButton(QStringLiteral("确定"), this);
    CmdCancel = new QPushButton(QStringLiteral("取消"), this);
    CmdOk->setDefault(true);
    CmdOk->setAutoDefault(true);
    CmdCancel->setAutoDefault(false);
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    right->addLayout(buttons);
    root->addLayout(right);

    mnuPopUp = new QMenu(this);
    mnuRiSize = mnuPopUp->addAction(QStringLiteral("改变大小"));
    mnuRotation = mnuPopUp->addAction(QStringLiteral("旋转"));

    // activated fires only on a user's choice, so Form_Load's setCurrentIndex(0) does not load the
    // style a second time. The type list reacts to any index change instead.
    connect(CmbFilesList, qOverload<int>(&QComboBox::activated), this, [this] { CmbFilesList_Click(); });
    connect(CmbCopyType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CmbCopyType_Click(); });
    connect(ChkPreview, &QCheckBox::toggled, this, &FrmAuto::ChkPreview_Click);
    connect(CmdOk, &QPushButton::clicked, this, &FrmAuto::CmdOk_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmAuto::CmdCancel_Click);
    connect(mnuRiSize, &QAction::triggered, this, [this] { AutoCanvas().SetEditMode(1); });
    connect(mnuRotation, &QAction::triggered, this, [this] { AutoCanvas().SetEditMode(2); });

    Canvas& c = AutoCanvas();
    // Only the right button, reported as 2, opens the menu, and not while a preview or transfer
    // runs.
    connect(&c, &Canvas::CanvasMouseUp, this, [this](int button, int, double, double) {
        if (button == 2 && !busy_)
            mnuPopUp->popup(QCursor::pos());
    });
    connect(&c, &Canvas::ShapeMouseDown, this, [this](int32_t, int, int) { ShowBorderFields(); });
    connect(&c, &Canvas::SelectionTransformed, this, &FrmAuto::PolarAuto_SelectionTransformed);
    // A style that cannot be read is reported by the dialog itself.
    connect(&c, &Canvas::DocumentReadError, this, [](int, int, bool* cancel) {
        if (cancel)
            *cancel = true;
    });
}

// The Initialized flag makes this run once per session, so a reopened dialog keeps the border from
// last time. With no main canvas both page sizes are 0.
void FrmAuto::Form_Initialize()
{
    FrmAutoState& st = AutoState();
    if (st.Initialized)
        return;
    const Canvas* main = CanvasControl();
    const double w = main ? main->PageWidth() : 0.0;
    const double h = main ? main->PageHeight() : 0.0;
    st.BorderLeft = FrmAutoRules::Inset(w, kNearEdge);
    st.BorderTop = FrmAutoRules::Inset(h, kNearEdge);
    st.BorderRight = FrmAutoRules::Inset(w, kFarEdge);
    st.BorderBottom = FrmAutoRules::Inset(h, kFarEdge);
    st.BorderAngle = 0;
    st.Initialized = true;
}

// The blocker keeps each addItem from firing the type handler; the handler then runs once to set
// the Tag and labels 6 and 7. Boxes 1 to 5 are filled later from the border by LoadStyle.
void FrmAuto::Form_Load()
{
    {
        const QSignalBlocker block(CmbCopyType);
        for (const QString& t : TubeArrangement::TypeNames())
            CmbCopyType->addItem(t);
        CmbCopyType->setCurrentIndex(0);
    }
    CmbCopyType_Click();
    for (int i = 6; i <= FrmAutoRules::kBoxCount; ++i)
        TxtPart[i]->setText(FrmAutoRules::DefaultText(i));

    Canvas& c = AutoCanvas();
    c.SetEditMode(1);
    c.SetRulerA(false);
    c.SetRulerB(false);
    c.SetScrollBarA(false);
    c.SetScrollBarB(false);
    c.SetPreviewSwitchA(false);
    c.SetPreviewSwitchB(false);
    c.SetPreviewPageColor(0);
    // The page size and coordinate mode are copied from the main drawing, so border values here
    // mean the same on the main page.
    if (const Canvas* main = CanvasControl()) {
        c.SetCoordMode(main->CoordMode());
        c.SetPageHeight(main->PageHeight());
        c.SetPageWidth(main->PageWidth());
    }
    c.Fit(0);

    const QStringList styles = BorderStyleFolder::List(BorderStyleFolder::Path());
    CmbFilesList->addItems(styles);
    // With no styles the list stays empty and nothing is loaded; the dialog stays open with an
    // empty canvas.
    if (styles.isEmpty()) {
        Tell(QStringLiteral("找不到边框样式文件(文件夹“%1”)!").arg(BorderStyleFolder::FolderName()));
        return;
    }
    CmbFilesList->setCurrentIndex(0);
    LoadStyle();
}

// ---------------------------------------------------------------- styles

bool FrmAuto::LoadStyle(bool tell)
{
    Canvas& c = AutoCanvas();
    FrmAutoState& st = AutoState();
    const QString style = CmbFilesList->currentText();
    const std::optional<QString> path = BorderStyleFolder::DocumentPath(BorderStyleFolder::Path(), style);
    if (!path || !c.LoadDocument(*path)) {
        // What was on the canvas (a preview) goes; nothing stands for the style.
        c.Page().Shapes().DeleteAll();
        st.StyleShapeNames.clear();
        if (tell)
            Tell(QStringLiteral("无法读取边框样式“%1”!").arg(style));
        return false;
    }
    // A document brings its own page view; this canvas shows neither rulers
    // nor scroll bars.
    c.SetRulerA(false);
    c.SetRulerB(false);
    c.SetScrollBarA(false);
    c.SetScrollBarB(false);
    if (const Canvas* main = CanvasControl()) {
        c.SetPageHeight(main->PageHeight());
        c.SetPageWidth(main->PageWidth());
    }
    c.Fit(0);
    const Shape border = c.Page().Shapes().ItemByID(BorderId());
    border.SetX1(st.BorderLeft);
    border.SetY1(st.BorderTop);
    border.SetY2(st.BorderBottom);
    border.SetX2(st.BorderRight);
    ShowBorderFields();
    st.StyleShapeNames = ArrangementCanvas::ShapeNames(c);

    QStringList missing;
    if (!border.IsValid())
        missing << QStringLiteral("边框(%1)").arg(QString::fromLatin1(ArrangementCanvas::kBorderName));
    if (!ArrangementCanvas::FindNamed(c, QString::fromLatin1(ArrangementCanvas::kTemplateName)))
        missing << QStringLiteral("灯管(%1)").arg(QString::fromLatin1(ArrangementCanvas::kTemplateName));
    if (!missing.isEmpty()) {
        if (tell)
            Tell(QStringLiteral("边框样式“%1”中没有%2图形!").arg(style, missing.join(QStringLiteral("和"))));
        return false;
    }
    return true;
}

// Ignored while busy, so a choice cannot reload the canvas mid-preview.
void FrmAuto::CmbFilesList_Click()
{
    if (!busy_)
        LoadStyle();
}

void FrmAuto::CmbCopyType_Click()
{
    const QString text = CmbCopyType->currentText();
    CmbCopyType->setProperty("Tag", QString::number(LeadingInt(text)));
    const int32_t type = CopyType();
    for (int i = 6; i <= 7; ++i)
        LabPart[i]->setText(FrmAutoRules::Label(i, type));
}

// Boxes 1 to 5 show the border's left, top, width, height and rotation. Without a border they keep
// their old text.
void FrmAuto::ShowBorderFields()
{
    const Shape border = AutoCanvas().Page().Shapes().ItemByID(BorderId());
    if (!border.IsValid())
        return;
    TxtPart[1]->setText(FrmAutoRules::Metres(border.X1()));
    TxtPart[2]->setText(FrmAutoRules::Metres(border.Y1()));
    TxtPart[3]->setText(FrmAutoRules::Metres(border.Width()));
    TxtPart[4]->setText(FrmAutoRules::Metres(border.Height()));
    TxtPart[5]->setText(FrmAutoRules::Degrees(border.Rotation()));
}

// ---------------------------------------------------------------- the boxes

bool FrmAuto::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 1; i <= FrmAutoRules::kBoxCount; ++i) {
        if (watched != TxtPart[i])
            continue;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                TxtPart_KeyDown(i, key);
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            TxtPart_KeyUp(i);
            break;
        case QEvent::FocusOut:
            TxtPart_LostFocus(i);
            break;
        default:
            break;
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAuto::TxtPart_KeyDown(int index, int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    TxtPart[index]->setText(FrmAutoRules::Stepped(TxtPart[index]->text(), index, key == Qt::Key_Up));
}

// Only boxes 1 to 5 move the border; boxes 6 to 8 are read when a preview starts. Boxes 1 and 2
// hold absolute positions, so the border is moved by the rounded difference from its current X1 or
// Y1. Boxes 3 and 4 set the far edge from X1 or Y1, keeping the near edge fixed.
void FrmAuto::TxtPart_KeyUp(int index)
{
    if (index < 1 || index > 5)
        return;
    const Shape border = AutoCanvas().Page().Shapes().ItemByID(BorderId());
    // A text that is no number leaves the border where it is.
    const std::optional<double> value = FrmAutoRules::BorderValue(TxtPart[index]->text());
    if (!border.IsValid() || !value)
        return;
    const double v = *value;
    const double X1 = border.X1();
    const double Y1 = border.Y1();
    try {
        switch (index) {
        case 1: border.Move(Whole(v * FrmAutoRules::kUnitsPerMetre - X1), 0); break;
        case 2: border.Move(0, Whole(v * FrmAutoRules::kUnitsPerMetre - Y1)); break;
        case 3: border.SetX2(X1 + v * FrmAutoRules::kUnitsPerMetre); break;
        case 4: border.SetY2(Y1 + v * FrmAutoRules::kUnitsPerMetre); break;
        case 5: border.SetRotation(v); break;
        }
    } catch (const NumericError&) {
        // A value too large to place the border leaves it where it is.
    }
}

// Rewriting the boxes from the border replaces any text that did not move it.
void FrmAuto::TxtPart_LostFocus(int)
{
    ShowBorderFields();
}

// After a mouse resize, the first selected shape is kept at least kMinBorderSize wide and high
// before the boxes are refreshed.
void FrmAuto::PolarAuto_SelectionTransformed()
{
    const ShapeRange sel = AutoCanvas().Page().Selection().ShapeRange();
    if (sel.Count() > 0) {
        const Shape s = sel.Item(1);
        if (s.X2() < s.X1() + FrmAutoRules::kMinBorderSize)
            s.SetX2(s.X1() + FrmAutoRules::kMinBorderSize);
        if (s.Y2() < s.Y1() + FrmAutoRules::kMinBorderSize)
            s.SetY2(s.Y1() + FrmAutoRules::kMinBorderSize);
    }
    ShowBorderFields();
}

// ---------------------------------------------------------------- preview

void FrmAuto::SetEditing(bool on)
{
    for (int i = 1; i <= FrmAutoRules::kBoxCount; ++i)
        TxtPart[i]->setEnabled(on);
    CmbFilesList->setEnabled(on);
    CmbCopyType->setEnabled(on);
}

// The clock is static and shared by every dialog, but lastPump_ belongs to one dialog. With the
// 100 ms limit, calls 40 ms and 130 ms after a pump skip and pump in that order.
void FrmAuto::PumpEvents(bool force)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    if (!force && now - lastPump_ < kPumpEveryMs)
        return;
    lastPump_ = now;
    // Only painting and timers: the dialog's controls are disabled meanwhile,
    // and nothing typed or clicked may reach the canvases half-way.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Guards against repeats of the same state. When PreviewOn unchecks the box, this runs again with
// false and PreviewOff brings the style back.
void FrmAuto::ChkPreview_Click(bool on)
{
    if (on == previewOn_)
        return;
    previewOn_ = on;
    if (on)
        PreviewOn();
    else
        PreviewOff();
}

// The rotation is set to 0 while the edges are read, then restored, so the stored edges describe
// the unrotated box. The stored angle is rounded, but the border gets its exact angle back.
bool FrmAuto::ReadParameters(ArrangementInput& in)
{
    FrmAutoState& st = AutoState();
    const Shape border = AutoCanvas().Page().Shapes().ItemByID(BorderId());
    if (!border.IsValid())
        return false;
    try {
        const double angle = border.Rotation();
        st.BorderAngle = Whole(angle);
        border.SetRotation(0);
        st.BorderLeft = Whole(border.X1());
        st.BorderTop = Whole(border.Y1());
        st.BorderWidth = Whole(border.Width());
        st.BorderHeight = Whole(border.Height());
        st.BorderRight = Whole(border.X2());
        st.BorderBottom = Whole(border.Y2());
        border.SetRotation(angle);
    } catch (const NumericError&) {
        return false;
    }
    in.Type = CopyType();
    in.BorderLeft = st.BorderLeft;
    in.BorderTop = st.BorderTop;
    in.BorderRight = st.BorderRight;
    in.BorderBottom = st.BorderBottom;
    in.BorderWidth = st.BorderWidth;
    in.BorderHeight = st.BorderHeight;
    in.PerRow = FrmAutoRules::PerRow(TxtPart[6]->text(), Grouping().MaxHao);
    in.RowCount = FrmAutoRules::RowCount(TxtPart[7]->text());
    in.RowGap = FrmAutoRules::RowGap(TxtPart[8]->text());
    return true;
}

// Groups are allocated before any tube is generated. The tube list in the state is replaced only
// when tubes were placed.
bool FrmAuto::Generate(const ArrangementInput& in)
{
    FrmAutoState& st = AutoState();
    std::vector<int32_t> ZuList;
    if (!TubeArrangement::AllocateGroups(Grouping(), TubeArrangement::GroupsNeeded(in), ZuList))
        return false;
    std::vector<TubeSpec> tubes;
    try {
        tubes = TubeArrangement::Generate(in, ZuList);
    } catch (const NumericError&) {
        tubes.clear();  // a border or gap too large for whole page units: nothing is made
    }
    if (tubes.empty())
        return false;
    std::vector<PlacedTube> placed = ArrangementCanvas::MakeTubes(AutoCanvas(), tubes, [this] { PumpEvents(); });
    if (placed.empty()) {
        Tell(QStringLiteral("边框样式“%1”中没有%2图形!")
                 .arg(CmbFilesList->currentText(),
                      in.Type == 7 ? QStringLiteral("边框(981)") : QStringLiteral("灯管(989)")));
        return false;
    }
    st.TubeList = std::move(placed);
    return true;
}

// Both buttons stay disabled until the canvas is redrawn. When grouping finds nothing, unchecking
// preview returns the dialog to editing.
void FrmAuto::PreviewOn()
{
    busy_ = true;
    Canvas& c = AutoCanvas();
    c.SetRedraw(false);
    c.SetZoom(100);
    CmdOk->setEnabled(false);
    CmdCancel->setEnabled(false);
    SetEditing(false);

    FrmAutoState& st = AutoState();
    ArrangementInput in;
    // A run that made nothing leaves the tube list of the run before; only
    // the tubes of this run are kept from being removed.
    const bool made = ReadParameters(in) && Generate(in);
    ArrangementCanvas::RemoveStyleShapes(c, st.StyleShapeNames, made ? st.TubeList : std::vector<PlacedTube>{});
    const bool any = ArrangementCanvas::GroupAndTurn(c, st.BorderAngle);

    c.Fit(0);
    c.SetRedraw(true);
    c.Refresh();
    CmdOk->setEnabled(true);
    CmdCancel->setEnabled(true);
    busy_ = false;
    if (!any)
        ChkPreview->setChecked(false);
}

// The style is reloaded without messages, and the border takes the edges and angle last stored by
// ReadParameters. If the load fails the canvas stays empty.
void FrmAuto::PreviewOff()
{
    busy_ = true;
    Canvas& c = AutoCanvas();
    c.SetRedraw(false);
    c.SetZoom(100);
    SetEditing(true);
    if (LoadStyle(false)) {
        const FrmAutoState& st = AutoState();
        const Shape border = c.Page().Shapes().ItemByID(BorderId());
        border.SetX1(st.BorderLeft);
        border.SetY1(st.BorderTop);
        border.SetX2(st.BorderRight);
        border.SetY2(st.BorderBottom);
        border.SetRotation(st.BorderAngle);
        ShowBorderFields();
    }
    c.Fit(0);
    c.SetRedraw(true);
    c.Refresh();
    CmdOk->setEnabled(true);
    CmdCancel->setEnabled(true);
    busy_ = false;
}

// ---------------------------------------------------------------- OK, Cancel

void FrmAuto::CmdOk_Click()
{
    if (busy_)
        return;
    CmdOk->setEnabled(false);
    CmdCancel->setEnabled(false);
    if (!ChkPreview->isChecked())
        ChkPreview->setChecked(true);
    if (!ChkPreview->isChecked())
        return;
    Transfer();
    Draw().isChange = true;
    accept();
    Grouping().SetVacancyZuAsDefault();
}

// The bar's maximum is the tube count minus one, capped at INT32_MAX. With 11 tubes the maximum is
// 10, and 5 done of 11 shows 5 × 10 / 11 = 4.
void FrmAuto::Transfer()
{
    Canvas* main = CanvasControl();
    if (!main)
        return;
    busy_ = true;
    FrmAutoState& st = AutoState();
    const int64_t n = st.TubeList.empty() ? 0 : static_cast<int64_t>(st.TubeList.size()) - 1;
    ProBar1->setMaximum(static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
    ProBar1->setValue(0);
    ProBar1->setVisible(true);
    auto* window = qobject_cast<frmMain*>(parentWidget());
    {
        // One undo step and one repaint of the main drawing.
        const RedrawOff mainOff(main);
        const RedrawOff autoOff(&AutoCanvas());
        AutoCanvas().SetTransferSwitch(false);
        // The tubes keep the look of the template tube they were copied from.
        if (window)
            window->NewShapesAreCopies = true;
        ArrangementCanvas::ApplyArrangement(AutoCanvas(), *main, Grouping(), st.TubeList,
                                            [this, n](int64_t done, int64_t of) {
                                                ProBar1->setValue(static_cast<int>(done * n / std::max<int64_t>(of, 1)));
                                                PumpEvents();
                                            });
        if (window)
            window->NewShapesAreCopies = false;
    }
    if (window)
        window->AddTree();
    ProBar1->setVisible(false);
    busy_ = false;
}

void FrmAuto::CmdCancel_Click()
{
    reject();
}

// Ignored while busy, so Escape and Cancel cannot close the dialog mid-run; closeEvent does the
// same for the title bar's close button.
void FrmAuto::reject()
{
    if (!busy_)
        QDialog::reject();
}

void FrmAuto::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
