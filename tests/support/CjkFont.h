#pragma once
// Tests that need a Chinese font (font lists, text measured in Chinese
// characters) skip when none is installed, saying which font ./test.sh
// installs, instead of failing on a machine with Latin fonts only.
#include <QFontDatabase>
#include <gtest/gtest.h>

inline bool HasCjkFont()
{
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

#define LQ_SKIP_WITHOUT_CJK_FONT()                                                                     \
    do {                                                                                                \
        if (!HasCjkFont())                                                                              \
            GTEST_SKIP() << "needs a Chinese font, such as WenQuanYi Micro Hei (Debian package "        \
                            "fonts-wqy-microhei) or AR PL UMing (fonts-arphic-uming), which ./test.sh " \
                            "installs; none is installed";                                              \
    } while (0)
