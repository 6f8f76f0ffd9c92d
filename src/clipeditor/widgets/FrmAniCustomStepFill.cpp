// The clip editor's step-fill strip (the step buttons with their
// auto-repeat and the controls of the engine's options) and the template
// strip (the "模板填充" box and the active template's picture).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "clipeditor/StepFillRules.h"
#include "clipeditor/TemplateSet.h"
#include "clipeditor/widgets/ClipEditorPictures.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"

namespace {

using Rules = StepFillRules;

const QColor kTemplateBack(224, 224, 224);
const QColor kTemplateSeparator(143, 143, 143);
constexpr int kTextWidth = 64;
constexpr int kBarWidth = 16;

// A bar whose top is its maximum, as the form's bars run.
QScrollBar* UpwardBar(QWidget* parent, const char* name, int bottom, int top, int value)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(bottom, top);
    // Inverted appearance and controls put the maximum at the top and make the up arrow raise the
    // value; page step 1 makes a groove click move one unit.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    bar->setPageStep(1);
    bar->setValue(value);
    bar->setFixedWidth(kBarWidth);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

QLineEdit* ReadOnlyText(QWidget* parent, const char* name)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFixedWidth(kTextWidth);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

}  // namespace

void FrmAniCustom::BuildStepFill()
{
    auto* row = new QHBoxLayout(Picture2);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    ToolbarCopy = new QToolBar(Picture2);
    ToolbarCopy->setObjectName(QStringLiteral("ToolbarCopy"));
    ToolbarCopy->setIconSize(QSize(16, 16));
    ToolbarCopy->setFocusPolicy(Qt::NoFocus);
    ToolbarCopy->installEventFilter(this);
    // StepTips is read at the same index as StepKeys, so it needs an entry for each key.
    for (qsizetype i = 0; i < Rules::StepKeys().size(); ++i) {
        const QString key = Rules::StepKeys()[i];
        QAction* a = ToolbarCopy->addAction(Rules::StepTips()[i]);
        // The key as object name is how SetStepButtonImages and StepButtonSpans find this action
        // again.
        a->setObjectName(key);
        a->setToolTip(Rules::StepTips()[i]);
        connect(a, &QAction::triggered, this, [this, key] { StepButtonClick(key); });
        if (QWidget* b = ToolbarCopy->widgetForAction(a)) {
            b->setFocusPolicy(Qt::NoFocus);
            // Presses on a button go to the button, not the toolbar, so each button gets the
            // filter too; StepToolbarFilter accepts both.
            b->installEventFilter(this);
        }
    }
    row->addWidget(ToolbarCopy);

    const auto check = [this](const char* name, const QString& text, const QString& tip) {
        auto* c = new QCheckBox(text, Picture2);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(tip);
        c->setFocusPolicy(Qt::NoFocus);
        return c;
    };
    ChkSingleCopy = check("ChkSingleCopy", QStringLiteral("单步"), QStringLiteral("单步填充"));
    ChkNiXiang = check("ChkNiXiang", QStringLiteral("逆向"), QStringLiteral("逆向填充"));
    ChkXhFill = check("ChkXhFill", QStringLiteral("循环"), QStringLiteral("循环填充"));
    for (QCheckBox* c : {ChkSingleCopy, ChkNiXiang, ChkXhFill})
        row->addWidget(c);
    TxtCopyStep = ReadOnlyText(Picture2, "TxtCopyStep");
    VScrCopyStep = UpwardBar(Picture2, "VScrCopyStep", Rules::kCopyStepBarBottom, Rules::kCopyStepBarTop, 1);
    TxtFenG = ReadOnlyText(Picture2, "TxtFenG");
    UdFenG = UpwardBar(Picture2, "UdFenG", 1, Rules::kDivisionBarTop, 1);
    for (QWidget* w : {static_cast<QWidget*>(TxtCopyStep), static_cast<QWidget*>(VScrCopyStep),
                       static_cast<QWidget*>(TxtFenG), static_cast<QWidget*>(UdFenG)})
        row->addWidget(w);
    const auto list = [this, row](const char* name, const QStringList& items) {
        auto* c = new QComboBox(Picture2);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->installEventFilter(this);
        row->addWidget(c);
        return c;
    };
    CmbCopyMode = list("CmbCopyMode", Rules::CopyModeItems());
    CmbGrdDarkle = list("CmbGrdDarkle", Rules::FadeItems());
    // Shows the form's own text until a choice.
    CmbGrdDarkle->setEditable(true);
    CmbGrdDarkle->setInsertPolicy(QComboBox::NoInsert);
    CmbGrdDarkle->lineEdit()->setReadOnly(true);
    CmbCompress = list("CmbCompress", Rules::CompressItems());
    CmbIsGrdIn = list("CmbIsGrdIn", Rules::FadeInItems());
    row->addStretch(1);

    // The lambdas below write through this reference into Doc.State.
    ClipEditorState& s = Doc.State;
    connect(ChkSingleCopy, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.SingleStep = on;
        FocusGrid();
    });
    connect(ChkNiXiang, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.ReverseFill = on;
        SetStepButtonImages();
        FocusGrid();
    });
    connect(ChkXhFill, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.LoopFill = on;
        FocusGrid();
    });
    // The bar value goes to the document, which derives CopyStep; the text shows that derived
    // CopyStep, not the raw value v.
    connect(VScrCopyStep, &QScrollBar::valueChanged, this, [this, &s](int v) {
        Doc.SetCopyStepBar(v);
        TxtCopyStep->setText(Rules::CopyStepText(s.CopyStep));
    });
    connect(UdFenG, &QScrollBar::valueChanged, this, [this, &s](int v) {
        // The maximum is recomputed from LampCount before the value is passed on;
        // SetDivisionBarLimit blocks the bar's signals so this handler is not re-entered.
        SetDivisionBarLimit();
        Doc.SetDivisionBar(v);
        TxtFenG->setText(Rules::DivisionText(s.DivisionCount));
    });
    // activated fires only on user choices, so setCurrentIndex in ResetStepFillControls does not
    // reach these handlers.
    connect(CmbCopyMode, &QComboBox::activated, this, [this, &s](int i) {
        s.CopyMode = Rules::CopyModeFor(i);
        FocusGrid();
    });
    connect(CmbGrdDarkle, &QComboBox::activated, this, [this](int i) {
        Doc.ChooseFadeLevels(CmbGrdDarkle->itemText(i));
        FocusGrid();
    });
    connect(CmbCompress, &QComboBox::activated, this, [this, &s](int i) {
        s.CompressMode = i;
        FocusGrid();
    });
    connect(CmbIsGrdIn, &QComboBox::activated, this, [this](int i) {
        Doc.ChooseTemplateFadeIn(i);
        FocusGrid();
    });
    // Lets the document move the division bar; the blocker keeps the handler above from sending
    // the value back through Doc.SetDivisionBar.
    Doc.Events.DivisionControl = [this](int32_t n) {
        const QSignalBlocker block(UdFenG);
        UdFenG->setValue(n);
        TxtFenG->setText(Rules::DivisionText(n));
    };

    // The template strip.
    auto* styles = new QHBoxLayout(PicStyles);
    styles->setContentsMargins(2, 2, 2, 2);
    ChkIsUse = new QCheckBox(QStringLiteral("模板填充"), PicStyles);
    ChkIsUse->setObjectName(QStringLiteral("ChkIsUse"));
    ChkIsUse->setFocusPolicy(Qt::NoFocus);
    styles->addWidget(ChkIsUse);
    styles->addWidget(PicTemplate, 1);
    auto* pic = new QHBoxLayout(PicTemplate);
    pic->setContentsMargins(0, 0, 0, 0);
    templatePic_ = new ClipPicture(PicTemplate);
    templatePic_->setObjectName(QStringLiteral("PicTemplateStrip"));
    // Clicks go to PicTemplate itself.
    templatePic_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Cells run leftward from the right edge, cell i at x = w - i*cw with a separator at x: w 100
    // and cw 10 put cell 1 at 90 and cell 10 at 0, and cell 11 at -10 ends the loop. The 64-bit
    // arithmetic keeps i*cw from overflowing int, and each fill is cw - 1 wide. The loop also ends
    // at CellCount or at the first index outside Cells.
    templatePic_->Overlay = [this](QPainter& p) {
        const TemplateSet& t = TemplateState();
        p.fillRect(templatePic_->rect(), kTemplateBack);
        if (!t.TemplateActive)
            return;
        const int w = templatePic_->width();
        const int h = templatePic_->height();
        const int32_t cw = Doc.State.CellWidth;
        const DynArray<TemplateCell>& cells = t.ActiveTemplate.Cells;
        for (int32_t i = 1; i <= t.ActiveTemplate.CellCount && cells.InRange(i); ++i) {
            const int64_t x = static_cast<int64_t>(w) - static_cast<int64_t>(i) * cw;
            if (x < 0)
                break;
            const TemplateCell& c = cells(i);
            p.fillRect(QRect(static_cast<int>(x), 0, cw - 1, h), QColor(c.R, c.G, c.B));
            p.setPen(kTemplateSeparator);
            p.drawLine(static_cast<int>(x), 0, static_cast<int>(x), h);
        }
    };
    pic->addWidget(templatePic_);
    Doc.Events.TemplateStrip = [this] { DrawTemplatePic(); };
    // toggled fires for changes made by code as well as clicks, and before clicked: a click with
    // no active template first turns TemplateFill on here, then ChkIsUseClick unticks the box and
    // this runs again with false. Loop fill is disabled while template fill is on.
    connect(ChkIsUse, &QCheckBox::toggled, this, [this](bool on) {
        TemplateState().TemplateFill = on;
        PicTemplate->setVisible(on);
        ChkXhFill->setEnabled(!on);
    });
    connect(ChkIsUse, &QCheckBox::clicked, this, [this] { ChkIsUseClick(); });
}

void FrmAniCustom::ResetStepFillControls()
{
    const ClipEditorState& s = Doc.State;
    {
        // ChkIsUse is blocked, so its toggled handler does not run; ChkXhFill's enabled state and
        // the strip's visibility are set by hand instead.
        const QSignalBlocker b1(VScrCopyStep), b2(UdFenG), b3(ChkIsUse);
        ChkSingleCopy->setChecked(s.SingleStep);
        ChkNiXiang->setChecked(s.ReverseFill);
        ChkXhFill->setChecked(s.LoopFill);
        ChkXhFill->setEnabled(true);
        VScrCopyStep->setValue(1);
        TxtCopyStep->setText(Rules::CopyStepText(s.CopyStep));
        SetDivisionBarLimit();
        UdFenG->setValue(s.DivisionCount);
        TxtFenG->setText(Rules::DivisionText(s.DivisionCount));
        // CopyMode counts from 1 and the list from 0, so CopyMode 2 selects the second item.
        CmbCopyMode->setCurrentIndex(s.CopyMode - 1);
        CmbGrdDarkle->setEditText(Rules::FadeStartText());
        CmbCompress->setCurrentIndex(s.CompressMode);
        // A set TemplateFadeIn selects the second item, otherwise the first.
        CmbIsGrdIn->setCurrentIndex(s.TemplateFadeIn ? 1 : 0);
        ChkIsUse->setChecked(false);
    }
    PicTemplate->setVisible(false);
    SetStepButtonImages();
}

void FrmAniCustom::SetDivisionBarLimit()
{
    const QSignalBlocker block(UdFenG);
    // At least 1, the bar's minimum: a DivisionTopLimit of 0 still gives the range 1 to 1. The
    // blocker keeps a value clamped by setMaximum from re-entering the valueChanged handler, which
    // calls this method.
    UdFenG->setMaximum(std::max(1, Rules::DivisionTopLimit(Doc.State.LampCount)));
}

void FrmAniCustom::SetStepButtonImages()
{
    for (const QString& key : Rules::StepKeys()) {
        // In reverse fill each icon's picture name gets the "Nx" prefix; that name is also stored
        // as the action's data.
        const QString picture = Doc.State.ReverseFill ? QStringLiteral("Nx") + key : key;
        if (QAction* a = ToolbarCopy->findChild<QAction*>(key)) {
            a->setIcon(ClipEditorPictures::StepIcon(picture));
            a->setData(picture);
        }
    }
}

// Returns each step button's left and right edges in toolbar coordinates, keyed by step; keys
// whose action or button is not found are left out.
std::vector<StepRepeat::Span> FrmAniCustom::StepButtonSpans() const
{
    std::vector<StepRepeat::Span> spans;
    for (const QString& key : Rules::StepKeys()) {
        QAction* a = ToolbarCopy->findChild<QAction*>(key);
        QWidget* b = a ? ToolbarCopy->widgetForAction(a) : nullptr;
        if (b)
            spans.push_back({key, b->x(), b->x() + b->width()});
    }
    return spans;
}

void FrmAniCustom::StepButtonClick(const QString& key)
{
    // ShowClipFrame redraws the canvas after the step, and returns early unless ShowOnCanvas is
    // set.
    repeat_->Click(key);
    ShowClipFrame();
    FocusGrid();
}

bool FrmAniCustom::StepToolbarFilter(QObject* watched, QEvent* e)
{
    // Only the toolbar and its direct children are handled.
    if (!ToolbarCopy || !repeat_ || (watched != ToolbarCopy && watched->parent() != ToolbarCopy))
        return false;
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The press point is mapped into toolbar coordinates, the ones StepButtonSpans uses, so
        // Press can match x against the spans; any button but the left passes false.
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(ToolbarCopy, m->position().toPoint());
        repeat_->Press(m->button() == Qt::LeftButton, at.x(), StepButtonSpans());
    } else if (e->type() == QEvent::MouseButtonRelease) {
        repeat_->Release();
    }
    // Never consumes the event, so the buttons still press and trigger as usual.
    return false;
}

void FrmAniCustom::ChkIsUseClick()
{
    // Without an active template the box stays unticked and the browser
    // opens to choose one; it ticks the box once one is chosen.
    if (!TemplateState().TemplateActive) {
        ChkIsUse->setChecked(false);
        ShowTemplateBrowser(1);
    }
    FocusGrid();
}

void FrmAniCustom::DrawTemplatePic()
{
    TemplateSet& t = TemplateState();
    // A RepeatCount of 0 deactivates the template, so the overlay then paints only the grey
    // background.
    if (t.RepeatCount == 0)
        t.TemplateActive = false;
    if (templatePic_)
        templatePic_->update();
}
