/*
 * Edits the flow strip settings held in FlowEditor() through one reused tool dialog. ShowFLow
 * stores the zoom and, for a group whose strip is enabled, moves the cursor to position 1 before
 * Run loads the model. Run then fills the controls and starts a live preview drawn into the main
 * window's play picture. Each control writes its own model field and calls FlowParamsChanged,
 * which loads the strip parameters again once the dialog is ready. OK applies the model and marks
 * the project changed; Cancel removes a strip segment that never got its settings.
 */
#include "anidesign/widgets/FrmFLow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowPreview.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/model/CanvasUnits.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/widgets/UpDown.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"
#include "player/QtPlayerClock.h"
#include "player/widgets/PictureBox.h"

namespace {

// 3150 x 2280 twips at 15 twips a pixel.
constexpr int kWidth = 210;
constexpr int kHeight = 152;
// The colour swatch is 16 pixels wider than a number box.
constexpr int kBoxWidth = 34;
constexpr int kSwatchHeight = 20;

// A read-only box with its up-down beside it.
QWidget* BoxWithUpDown(QWidget* parent, QLineEdit*& box, UpDown*& ud, int32_t lo, int32_t hi, const char* name)
{
    // box and ud are handed back through the references; the pair is laid out without spacing,
    // with the box to the left of its up-down.
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    box = new QLineEdit(pair);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFixedWidth(kBoxWidth);
    box->setAlignment(Qt::AlignRight);
    ud = new UpDown(pair);
    // The up-down's name swaps the first three characters for Ud, so TxtDiameter gives UdDiameter.
    ud->setObjectName(QStringLiteral("Ud") + QString::fromLatin1(name + 3));
    ud->SetRange(lo, hi);
    row->addWidget(box);
    row->addWidget(ud);
    row->addStretch();
    return pair;
}

}  // namespace

FrmFLow& FrmFLow::Instance(QWidget* owner)
{
    static QPointer<FrmFLow> one;
    if (!one)
        one = new FrmFLow(owner);
    else if (owner && one->parentWidget() != owner)
        one->setParent(owner, one->windowFlags());
    // The preview surface follows the owner when it is the main window, and otherwise the open
    // main window; with neither, the last one stays.
    if (auto* ani = qobject_cast<FrmAniMain*>(owner))
        one->picPlay_ = ani->PicPlay;
    else if (FrmAniMain* open = FrmAniMain::Instance())
        one->picPlay_ = open->PicPlay;
    return *one;
}

void FrmFLow::ShowFLow(QWidget* owner, int32_t Zoom)
{
    FlowEditorModel& m = FlowEditor();
    m.Zoom = Zoom;
    // A strip's settings live in its segment at position 1: opened on the
    // group's append place ("追加片断" on a group that has its strip), the
    // editor edits that segment, so that OK stores into it.
    const int32_t zu = CurrentZu();
    if (CurrentAniPos() == 0 && m.GetFlowZuIsEanble(zu)) {
        CurrentAniPos() = 1;
        CurrentAniId() = MainData().Groups(zu).PlayOrder(1);
    }
    Instance(owner).Run();
}

FrmFLow::FrmFLow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("设置流水灯带"));
    setFixedSize(kWidth, kHeight);
    // A hooked clock is taken when the hook is set; otherwise a QtPlayerClock is made.
    clock_ = PlayerClockHook.IsSet() ? PlayerClockHook() : nullptr;
    if (!clock_)
        clock_ = std::make_unique<QtPlayerClock>();
    preview_ = std::make_unique<FlowPreview>(*clock_, FlowEditor());
    // The surface is looked up at each call, so it follows picPlay_ as Instance changes it.
    preview_->Surface = [this]() -> PictureSurface* { return picPlay_.data(); };
    BuildControls();
    ConnectControls();
}

FrmFLow::~FrmFLow()
{
    // The preview is stopped before the dialog is torn down.
    preview_->Stop();
}

void FrmFLow::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    LabColor = new QLabel(this);
    LabColor->setObjectName(QStringLiteral("LabColor"));
    LabColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LabColor->setAutoFillBackground(true);
    LabColor->setFixedSize(kBoxWidth + 16, kSwatchHeight);
    LabColor->setCursor(Qt::PointingHandCursor);
    LabColor->installEventFilter(this);
    grid->addWidget(label("颜色"), 0, 0);
    grid->addWidget(LabColor, 0, 1);
    grid->addWidget(label("直径"), 1, 0);
    // Ranges: diameter and lamp width 1 to 20, spacing 1 to 200, ways 1 to 30.
    grid->addWidget(BoxWithUpDown(this, TxtDiameter, UdDiameter, 1, 20, "TxtDiameter"), 1, 1);
    grid->addWidget(label("间距"), 2, 0);
    grid->addWidget(BoxWithUpDown(this, TxtSpace, UdSpace, 1, 200, "TxtSpace"), 2, 1);
    grid->addWidget(label("速度"), 3, 0);
    // The speed up-down runs from -10 to -1, and its handler stores the negation, so Speed is 1 to
    // 10: a value of -3 gives 3.
    grid->addWidget(BoxWithUpDown(this, TxtSpeed, UdSpeed, -10, -1, "TxtSpeed"), 3, 1);

    grid->addWidget(label("路数"), 0, 2);
    grid->addWidget(BoxWithUpDown(this, TxtOutCount, UdOutCount, 1, 30, "TxtOutCount"), 0, 3);
    grid->addWidget(label("灯宽"), 1, 2);
    grid->addWidget(BoxWithUpDown(this, TxtWidth, UdWidth, 1, 20, "TxtWidth"), 1, 3);
    CmbFlowType = new QComboBox(this);
    CmbFlowType->setObjectName(QStringLiteral("CmbFlowType"));
    CmbFlowType->addItems({QStringLiteral("正向流水"), QStringLiteral("反向流水")});
    grid->addWidget(CmbFlowType, 2, 2, 1, 2);
    ChkIsShowLine = new QCheckBox(QStringLiteral("显示线条"), this);
    ChkIsShowLine->setObjectName(QStringLiteral("ChkIsShowLine"));
    grid->addWidget(ChkIsShowLine, 3, 2, 1, 2);

    CmdOK = new QPushButton(QStringLiteral("确定"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("取消"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void FrmFLow::ConnectControls()
{
    FlowEditorModel& m = FlowEditor();
    // Each up-down shows its value in its box and sets its dialog value.
    const auto couple = [this](UpDown* ud, QLineEdit* box, int32_t& value, bool reload) {
        // value is a reference into the model, so the handler writes the model field directly.
        connect(ud, &UpDown::Change, this, [this, box, &value, reload](int32_t v) {
            box->setText(QString::number(v));
            value = v;
            FlowParamsChanged(reload);
        });
    };
    couple(UdDiameter, TxtDiameter, m.Diameter, false);
    couple(UdOutCount, TxtOutCount, m.Ways, false);
    couple(UdSpace, TxtSpace, m.Spacing, true);  // only the spacing moves lamps
    couple(UdWidth, TxtWidth, m.LampWidth, false);
    connect(UdSpeed, &UpDown::Change, this, [this, &m](int32_t v) {
        m.Speed = -v;
        TxtSpeed->setText(FlowEditorModel::SpeedText(m.Speed));
        FlowParamsChanged(false);
    });
    connect(CmbFlowType, &QComboBox::currentIndexChanged, this, [this, &m](int index) {
        if (index < 0)
            return;
        // Index 0 gives type 1; a cleared list, at -1, changes nothing.
        m.FlowType = index + 1;
        FlowParamsChanged(false);
    });
    connect(ChkIsShowLine, &QCheckBox::toggled, this, [this, &m](bool ticked) {
        // Ticked is stored as -1, unticked as 0.
        m.ShowLines = ticked ? -1 : 0;
        FlowParamsChanged(false);
    });
    connect(CmdOK, &QPushButton::clicked, this, &FrmFLow::accept);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmFLow::reject);
}

int FrmFLow::Run()
{
    FlowEditorModel& m = FlowEditor();
    // The model is reset and loaded before the controls show it; then the strip is reloaded and
    // the preview started. The preview stops after exec whichever way the dialog closed.
    m.FlowInit();
    m.LoadParaFromMain();
    m.LoadParaFlow();
    ShowFlowParams();
    m.ReloadFlow();
    m.FlowDialogClosed = false;
    preview_->Start();
    const int result = exec();
    preview_->Stop();
    return result;
}

void FrmFLow::ShowFlowParams()
{
    FlowEditorModel& m = FlowEditor();
    // The dialog is not ready while the controls are set, so the handlers fired by their SetValue
    // calls do not call LoadParaFlow on a half-shown set.
    m.FlowDialogReady = false;
    // Copies: each up-down's handler writes its own value back.
    const int32_t ways = m.Ways, spacing = m.Spacing, speed = m.Speed, width = m.LampWidth,
                  diameter = m.Diameter, color = m.Color;
    const bool lines = m.ShowLines != 0;
    // The list index is one less than the flow type.
    const int flowType = m.FlowType - 1;
    UdOutCount->SetValue(ways);
    UdSpace->SetValue(spacing);
    UdSpeed->SetValue(-speed);
    UdWidth->SetValue(width);
    UdDiameter->SetValue(diameter);
    // The boxes show the values also when an up-down kept its own.
    TxtOutCount->setText(QString::number(UdOutCount->Value()));
    TxtSpace->setText(QString::number(UdSpace->Value()));
    TxtSpeed->setText(FlowEditorModel::SpeedText(-UdSpeed->Value()));
    TxtWidth->setText(QString::number(UdWidth->Value()));
    TxtDiameter->setText(QString::number(UdDiameter->Value()));
    ChkIsShowLine->setChecked(lines);
    ShowColor(color);
    CmbFlowType->setCurrentIndex(flowType);
    m.FlowDialogReady = true;
}

void FrmFLow::FlowParamsChanged(bool reload)
{
    FlowEditorModel& m = FlowEditor();
    // Changes made while ShowFlowParams fills the controls are ignored; only the spacing also
    // reloads the strip.
    if (!m.FlowDialogReady)
        return;
    m.LoadParaFlow();
    if (reload)
        m.ReloadFlow();
}

void FrmFLow::ShowColor(int32_t color)
{
    // swatch_ is the colour passed to Draw().SetColor on the next swatch click.
    swatch_ = color;
    QPalette p = LabColor->palette();
    p.setColor(QPalette::Window, CanvasUnits::ToQColor(color));
    LabColor->setPalette(p);
}

void FrmFLow::LabColor_Click()
{
    // The colour SetColor returns becomes both the swatch and the model colour, and the strip
    // parameters are loaded again.
    ShowColor(Draw().SetColor(swatch_));
    FlowEditor().Color = swatch_;
    FlowParamsChanged(false);
}

void FrmFLow::accept()
{
    // The preview stops before the model's data is applied, and the project is marked changed
    // before the dialog closes.
    preview_->Stop();
    FlowEditor().AppliceData();
    AniDesign().SetChange();
    QDialog::accept();
}

void FrmFLow::reject()
{
    preview_->Stop();
    FlowEditorModel& m = FlowEditor();
    // The dialog is marked closed in the model before the segment check.
    m.FlowDialogClosed = true;
    // A segment appended for this editing that never got its settings.
    const int32_t zu = CurrentZu();
    if (zu != 0 && Grouping().ZuType(zu) == PlayZuType::FlowStrip && !m.GetFlowZuIsEanble(zu))
        AniDesign().DelAni(zu, CurrentAniPos());
    QDialog::reject();
}

void FrmFLow::showEvent(QShowEvent* e)
{
    // Centred on the owner.
    if (QWidget* owner = parentWidget()) {
        const QRect o = owner->window()->frameGeometry();
        // The dialog is moved before the base show, so it appears centred on the owner's top
        // window.
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(e);
}

bool FrmFLow::eventFilter(QObject* watched, QEvent* e)
{
    // A left-button release inside the swatch counts as a click; a press dragged off and released
    // outside it does not.
    if (watched == LabColor && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
        && LabColor->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        LabColor_Click();
        // The release is consumed here and goes no further.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
