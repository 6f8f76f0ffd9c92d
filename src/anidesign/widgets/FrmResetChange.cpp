/*
 * Drives the regeneration window. Instance keeps a single dialog and moves it under whichever
 * workspace asks. "开始更新" creates a ResetAinDataChange, calls Begin and sizes the bar from Maximum,
 * then queues RunStep on the clock with no delay. Each RunStep does one Step and queues the next
 * until Step reports the end, when the run is dropped, the project marked changed and the window
 * accepted. While run_ exists, reject and closeEvent refuse to close.
 */
#include "anidesign/widgets/FrmResetChange.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "anidesign/AniEditModel.h"
#include "anidesign/ResetAinDataChange.h"
#include "animation/zlAniDesignClass.h"
#include "player/QtPlayerClock.h"

namespace {

// 4920 x 1485 twips at 15 twips a pixel.
constexpr int kWidth = 328;
constexpr int kHeight = 99;
constexpr int kBarHeight = 8;

}  // namespace

FrmResetChange& FrmResetChange::Instance(QWidget* owner)
{
    // The QPointer goes null if the dialog is ever destroyed, so the next call builds a fresh one.
    static QPointer<FrmResetChange> one;
    if (!one)
        one = new FrmResetChange(owner);
    else if (owner && one->parentWidget() != owner)
        one->setParent(owner, one->windowFlags());
    return *one;
}

void FrmResetChange::ShowResetChange(QWidget* owner)
{
    Instance(owner).Run();
}

FrmResetChange::FrmResetChange(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("更新绘图改变到动画"));
    setFixedSize(kWidth, kHeight);
    // The hook can supply another clock; when it is unset or yields null, QtPlayerClock is used.
    clock_ = PlayerClockHook.IsSet() ? PlayerClockHook() : nullptr;
    if (!clock_)
        clock_ = std::make_unique<QtPlayerClock>();

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrameStyle(QFrame::NoFrame);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The base colour is set to the window colour so the read-only text reads as a label.
    QPalette p = Text1->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    Text1->setPalette(p);
    Text1->setPlainText(QStringLiteral("本操作是在设置动画效果后绘图发生改变时使用(如\n删除、填加、改变组名等)。\n"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setGeometry(8, 6, kWidth - 16, 46);

    CmdOk = new QPushButton(QStringLiteral("开始更新"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setDefault(true);
    CmdOk->setGeometry(kWidth - 188, 56, 86, 26);
    CmdExit = new QPushButton(QStringLiteral("取消"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setGeometry(kWidth - 96, 56, 86, 26);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(0, kHeight - kBarHeight, kWidth, kBarHeight);

    connect(CmdOk, &QPushButton::clicked, this, &FrmResetChange::CmdOk_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmResetChange::reject);
}

FrmResetChange::~FrmResetChange()
{
    // Cancels anything still queued on the clock, since each queued RunStep captures this.
    clock_->Cancel();
}

bool FrmResetChange::Running() const
{
    return run_ && run_->Running();
}

int FrmResetChange::Run()
{
    // A 0..1 range at 0 shows an empty bar before the run starts.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    CmdOk->setEnabled(true);
    CmdExit->setEnabled(true);
    return exec();
}

void FrmResetChange::CmdOk_Click()
{
    // A second click during a run does nothing.
    if (Running())
        return;
    CmdOk->setEnabled(false);
    CmdExit->setEnabled(false);
    run_ = std::make_unique<ResetAinDataChange>(AniEditor());
    run_->Begin();
    // A bar whose maximum is 0 stays empty.
    ProgressBar1->setRange(0, std::max(1, run_->Maximum()));
    ProgressBar1->setValue(0);
    // A zero delay returns to the event loop between steps, so the bar repaints and the window
    // stays responsive.
    clock_->CallAfter(0, [this] { RunStep(); });
}

void FrmResetChange::RunStep()
{
    // Step returns true while segments remain; Value is read after it so the bar shows the step
    // just done.
    if (run_->Step()) {
        ProgressBar1->setValue(run_->Value());
        clock_->CallAfter(0, [this] { RunStep(); });
        return;
    }
    // Dropped first so Running() is false when the window closes and the next showing can start a
    // new run.
    run_.reset();
    AniDesign().isChange = true;
    accept();
}

// Covers both "取消" and Esc.
void FrmResetChange::reject()
{
    // Not while the run is under way.
    if (Running())
        return;
    QDialog::reject();
}

// The close box goes here rather than through reject.
void FrmResetChange::closeEvent(QCloseEvent* e)
{
    if (Running()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FrmResetChange::showEvent(QShowEvent* e)
{
    // Centred on the owner.
    if (QWidget* owner = parentWidget()) {
        // Centred on the owner's top-level window each time it shows, so it follows the workspace
        // after a reparent.
        const QRect o = owner->window()->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(e);
}
