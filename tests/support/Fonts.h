#pragma once
// Tests that need a font (text outlines, font lists, Chinese text) skip when
// it is not installed, naming the font and the package ./test.sh installs,
// instead of failing on a machine with other fonts or none.
#include <QFontDatabase>
#include <QString>
#include <gtest/gtest.h>
#include <string>

inline bool HasCjkFont()
{
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

// Empty when the family is installed; otherwise the reason to skip.
inline std::string MissingFont(const QString& family)
{
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return {};
    return "needs the font " + family.toStdString() +
           " (Debian package fonts-dejavu-core, installed by ./test.sh); it is not installed";
}

#define LQ_SKIP_WITHOUT_CJK_FONT()                                                                     \
    do {                                                                                                \
        if (!HasCjkFont())                                                                              \
            GTEST_SKIP() << "needs a Chinese font, such as WenQuanYi Micro Hei (Debian package "        \
                            "fonts-wqy-microhei) or AR PL UMing (fonts-arphic-uming), which ./test.sh " \
                            "installs; none is installed";                                              \
    } while (0)

#define LQ_SKIP_WITHOUT_FONT(family)                                          \
    do {                                                                       \
        if (const std::string why = MissingFont(family); !why.empty())        \
            GTEST_SKIP() << why;                                               \
    } while (0)
