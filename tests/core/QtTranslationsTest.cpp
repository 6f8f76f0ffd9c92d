// The program's boxes speak Chinese whatever the system locale: Qt's own
// translations of the standard buttons are installed at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "core/widgets/QtPrompts.h"
#include "core/widgets/StartUp.h"

namespace {

// A button's caption without its access key ("是(&Y)" reads "是").
QString Caption(const QAbstractButton* b)
{
    QString t = b->text();
    t.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

} // namespace

TEST(QtTranslations, MessageBoxButtonsReadChinese)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(SetUpApplication(*qApp)) << "Qt's translations (qt6-translations-l10n) are missing";
    ASSERT_TRUE(SetUpApplication(*qApp));  // once is enough; twice does no harm
    const struct {
        Prompts::Buttons buttons;
        QMessageBox::StandardButton qt;
        const char* caption;
    } cases[] = {
        {Prompts::Yes | Prompts::No | Prompts::Cancel, QMessageBox::Yes, "是"},
        {Prompts::Yes | Prompts::No | Prompts::Cancel, QMessageBox::No, "否"},
        {Prompts::Yes | Prompts::No | Prompts::Cancel, QMessageBox::Cancel, "取消"},
        {Prompts::Ok, QMessageBox::Ok, "确定"},
    };
    for (const auto& c : cases) {
        const auto box = QtPrompts::MakeMessageBox(QStringLiteral("LumiquadCAD 2004"), Prompts::Icon::Warning,
                                                   c.buttons, QStringLiteral("文件已改变，是否保存？"));
        const QAbstractButton* b = box->button(c.qt);
        ASSERT_NE(b, nullptr) << c.caption;
        EXPECT_EQ(Caption(b), QString::fromUtf8(c.caption));
    }
    QLocale::setDefault(before);
}

TEST(QtTranslations, NoDisplayNameIsAppendedToTitles)
{
    SetUpApplication(*qApp);
    // Unset, the display name is the application's name, and Qt appends
    // nothing to a window's title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Lumiquad"));
}
