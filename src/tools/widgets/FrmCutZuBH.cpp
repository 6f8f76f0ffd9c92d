#include "tools/widgets/FrmCutZuBH.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/GroupNumbering.h"
#include "core/widgets/UpDown.h"
#include "core/zlGroupingClass.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"

namespace {

// The form is laid out in twips, 15 to a pixel.
constexpr int Px(int twips) { return twips / 15; }
QRect Twips(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

// Room the frame's caption takes above the controls inside it.
constexpr int kCaptionPx = 14;
// The controls inside the frame stand this far clear of its line.
constexpr int kFrameInsetPx = 3;

} // namespace

FrmCutZuBH::FrmCutZuBH(int32_t snpCount, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      SnpCount(snpCount)
{
    setObjectName(QStringLiteral("FrmCutZuBH"));
    setWindowTitle(QStringLiteral("裁切编号"));
    setFixedSize(Px(3975), Px(2565) + kCaptionPx);

    frame1_ = new QGroupBox(QStringLiteral("设置分组及自动编号"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(Twips(150, 90, 2415, 2370).adjusted(0, 0, 0, kCaptionPx));
    // Places inside the frame count from inside its line and below its
    // caption, as the style draws them.
    const QPoint inside = frame1_->contentsRect().topLeft() + QPoint(kFrameInsetPx, 0);
    const auto InFrame = [inside](int left, int top, int width, int height) {
        return Twips(left, top, width, height).translated(inside);
    };

    const auto label = [&](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(text), frame1_);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        return l;
    };
    const auto box = [&](QLineEdit*& b, const char* name, QRect r) {
        b = new QLineEdit(frame1_);
        b->setObjectName(QString::fromLatin1(name));
        b->setAlignment(Qt::AlignCenter);
        b->setGeometry(r);
    };
    const auto upDown = [&](UpDown*& u, const char* name, QRect r) {
        u = new UpDown(frame1_);
        u->setObjectName(QString::fromLatin1(name));
        u->setGeometry(r);
    };
    const auto combo = [&](QComboBox*& c, const char* name, QRect r) {
        c = new QComboBox(frame1_);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(20);
        c->setGeometry(r);
    };

    label("LabZu", "重新分组", InFrame(45, 105, 840, 210));
    combo(cmbZu_, "CmbZu", InFrame(780, 45, 1455, 300));
    label("LabHao", "起始编号", InFrame(60, 510, 795, 285));
    box(txtTop_, "TxtTop", InFrame(780, 435, 1170, 300));
    upDown(udTop_, "UdTop", InFrame(1950, 420, 255, 300));
    label("Label1", "编号步进", InFrame(45, 900, 795, 285));
    box(txtStep_, "TxtStep", InFrame(780, 855, 1170, 300));
    upDown(udStep_, "UdStep", InFrame(1950, 840, 255, 300));
    label("LabZuType", "本组类型", InFrame(30, 1335, 780, 270));
    combo(cmbZuType_, "CmbZuType", InFrame(780, 1275, 1440, 300));
    optOrderZ_ = new QRadioButton(QStringLiteral("正序排列"), frame1_);
    optOrderZ_->setObjectName(QStringLiteral("OptOrderZ"));
    optOrderZ_->setGeometry(InFrame(30, 1695, 1095, 285));
    optOrderZ_->setChecked(true);
    optOrderD_ = new QRadioButton(QStringLiteral("倒序排列"), frame1_);
    optOrderD_->setObjectName(QStringLiteral("OptOrderD"));
    optOrderD_->setGeometry(InFrame(1200, 1695, 1035, 315));

    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("CmdOK"));
    cmdOK_->setGeometry(Twips(2745, 1515, 1110, 345));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
    cmdCancel_->setGeometry(Twips(2745, 2070, 1095, 345));

    Load();

    // The up-downs step the numbers their boxes hold.
    connect(udTop_, &UpDown::MouseDown, this, [this] { udTop_->SetValue(LeadingInt(txtTop_->text())); });
    connect(udTop_, &UpDown::Change, this, [this](int32_t v) { txtTop_->setText(QString::number(v)); });
    connect(udStep_, &UpDown::MouseDown, this, [this] { udStep_->SetValue(LeadingInt(txtStep_->text())); });
    connect(udStep_, &UpDown::Change, this, [this](int32_t v) { txtStep_->setText(QString::number(v)); });
    // A choice from the group list (a click, the arrow keys) shows the
    // group's type. The list's edit line also reports its text as chosen
    // when it names a list item and the line loses the focus (a press on
    // OK) or takes Enter: that is no choice, and would put the group's old
    // type over the one the user set.
    disconnect(cmbZu_->lineEdit(), &QLineEdit::editingFinished, cmbZu_, nullptr);
    connect(cmbZu_, &QComboBox::activated, this, &FrmCutZuBH::CmbZu_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &FrmCutZuBH::CmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmCutZuBH::reject);
}

bool FrmCutZuBH::IsOfferedZuType(int32_t type)
{
    return GroupNumbering::IsZuType(type) && !Grouping().GetZuTypeStr(type).isEmpty();
}

void FrmCutZuBH::Load()
{
    zlGroupingClass& grouping = Grouping();
    // 1. The first group without elements is proposed (a message when all
    // groups hold elements; the default group then stays).
    grouping.SetVacancyZuAsDefault();
    // 7. and 8. The lists.
    for (const QString& name : GroupNumbering::ZuTypeItems())
        cmbZuType_->addItem(name);
    for (int32_t z = 1; z <= grouping.MaxZu; ++z)
        cmbZu_->addItem(GroupNumbering::ZuItemText(z, true));
    cmbZu_->setCurrentIndex(-1);
    cmbZuType_->setCurrentIndex(-1);
    // 2. to 5. The texts.
    cmbZu_->setEditText(QStringLiteral(" ") + QString::number(grouping.Defzu) + QStringLiteral("组"));
    txtTop_->setText(QStringLiteral("1-") + QString::number(SnpCount) + QStringLiteral("号"));
    txtStep_->setText(QStringLiteral("1"));
    cmbZuType_->setEditText(grouping.GetZuTypeStr(1));
    // 6. More cut elements than numbers would leave the start's range
    // upside down: it keeps at least the number 1.
    udTop_->SetRange(1, std::max(1, grouping.MaxHao - std::max(0, SnpCount)));
    udStep_->SetRange(1, std::max(1, SnpCount));
    udTop_->SetValue(1);
    udStep_->SetValue(1);
}

void FrmCutZuBH::CmbZu_Click()
{
    const QString text = cmbZu_->currentText();
    if (text.isEmpty())
        return;
    int32_t zu = LeadingInt(text);
    if (zu < 1) {
        zu = 1;
        cmbZu_->setEditText(QStringLiteral("1"));
    } else if (zu > Grouping().MaxZu) {
        zu = Grouping().MaxZu;
        cmbZu_->setEditText(QString::number(zu));
    }
    cmbZuType_->setEditText(Grouping().GetZuTypeStr(Grouping().ZuType(zu)));
}

void FrmCutZuBH::CmdOK_Click()
{
    Zu = LeadingInt(cmbZu_->currentText());
    haoStart = LeadingInt(txtTop_->text());
    ZuType = LeadingInt(cmbZuType_->currentText());
    HaoStep = LeadingInt(txtStep_->text());
    Order = optOrderZ_->isChecked();
    if (Zu == 0 || haoStart == 0 || HaoStep == 0 || !IsOfferedZuType(ZuType)) {
        MsgBox(QStringLiteral("参数错误，请重新设置！"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return;
    }
    IsCancel = false;
    accept();
}

void FrmCutZuBH::reject()
{
    IsCancel = true;
    QDialog::reject();
}
