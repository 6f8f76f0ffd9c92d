#include "core/widgets/FrmProgress.h"

#include "foundation/Numeric.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {
QPointer<FrmProgress>& programWindow()
{
    static QPointer<FrmProgress> w;
    return w;
}
} // namespace

FrmProgress::FrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(QStringLiteral("进度指示"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(322, 51);

    label1_ = new QLabel(QStringLiteral("Label1"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->move(8, 6);
    label1_->adjustSize();

    // The bar counts whole percent of Max.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setGeometry(8, 26, 306, 18);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    // Disabled as a whole, so that it takes no input, yet drawn as usual.
    QPalette pal = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        pal.setBrush(QPalette::Disabled, r, pal.brush(QPalette::Active, r));
    }
    setPalette(pal);
    setEnabled(false);
}

void FrmProgress::SetMax(int32_t value)
{
    max_ = value < 0 ? 0 : value;
    if (proValue_ > max_)
        proValue_ = max_;
    showPercent();
}

void FrmProgress::SetProValue(int32_t value)
{
    proValue_ = value < 0 ? 0 : (value > max_ ? max_ : value);
    showPercent();
}

void FrmProgress::showPercent()
{
    const int percent = max_ > 0 ? static_cast<int>(int64_t{proValue_} * 100 / max_) : 0;
    // The bar repaints only when the percentage it shows changes.
    if (progress_->value() != percent)
        progress_->setValue(percent);
}

void FrmProgress::ShowText(const QString& text)
{
    if (label1_->text() == text)
        return;
    label1_->setText(text);
    label1_->adjustSize();
}

void FrmProgress::Load()
{
    // Centred on the screen, then shown on top without being activated.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + RoundHalfEven((g.width() - width()) / 2.0),
             g.y() + RoundHalfEven((g.height() - height()) / 2.0));
    }
    show();
}

void FrmProgress::showEvent(QShowEvent* e)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        activeBefore_ = active;
    QDialog::showEvent(e);
}

bool FrmProgress::event(QEvent* e)
{
    // Should the system activate it all the same, the focus goes back to
    // the window that had it.
    if (e->type() == QEvent::WindowActivate && activeBefore_ && activeBefore_->isVisible())
        activeBefore_->activateWindow();
    return QDialog::event(e);
}

void FrmProgress::closeEvent(QCloseEvent* e)
{
    // The user cannot close it; the program unloads it.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    if (programWindow() == this)
        programWindow().clear();
    e->accept();
}

FrmProgress& FrmProgress::Instance()
{
    QPointer<FrmProgress>& w = programWindow();
    if (!w) {
        w = new FrmProgress;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Load();
    }
    return *w;
}

bool FrmProgress::IsLoaded()
{
    return !programWindow().isNull();
}

void FrmProgress::Unload()
{
    if (FrmProgress* w = programWindow())
        w->close();
}
