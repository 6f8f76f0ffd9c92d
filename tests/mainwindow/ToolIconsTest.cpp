// Every button of the main toolbar has a picture of its own: none shows the
// first character of its tool tip.
#include <gtest/gtest.h>

#include <QImage>

#include "mainwindow/ToolIcons.h"

TEST(ToolIcons, ToolbarButtonsHavePicturesNotCharacters)
{
    const struct {
        const char* key;
        const char* tip;
    } buttons[] = {{"Cut", "剪切"}, {"Copy", "复制"}, {"Paste", "粘帖"}, {"Auto", "自动布局"}};
    for (const auto& b : buttons) {
        const QString tip = QString::fromUtf8(b.tip);
        const QImage picture = ToolIcons::ForKey(QString::fromLatin1(b.key), tip).pixmap(24, 24).toImage();
        const QImage character = ToolIcons::ForKey(QStringLiteral("NoSuchKey"), tip).pixmap(24, 24).toImage();
        EXPECT_NE(picture, character) << b.key;
        // Not blank either.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 40) << b.key;
    }
}
