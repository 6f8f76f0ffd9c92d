/*
 * Fills and clears the four tables of labels shown for effect types, group types, gradient types
 * and parameter channels.
 */
#include "core/AniNameTables.h"

void AniNameTables::Fill()
{
    // The table spans codes 0 to 99, but only 1 to 23 and 99 receive labels here.
    AniTypeNames.ReDim(0, 99);
    AniTypeNames(99) = QStringLiteral("99-自定义");
    static const char16_t* const types[] = {
        u"1 -无",       u"2 -常暗",     u"3 -常亮",     u"4 -闪烁",     u"5 -正向流水", u"6 -反向流水",
        u"7 -收缩流水", u"8 -扩展流水", u"9 -正向堆积", u"10-反向堆积", u"11-收缩堆积", u"12-扩展堆积",
        u"13-膨胀",     u"14-收缩",     u"15-呼吸",     u"16-正向推进", u"17-反向推进", u"18-正向回退",
        u"19-返向回退", u"20-正向推拉", u"21-反向推拉", u"22-正向步进", u"23-反向步进",
    };
    // Entry i of types belongs to code i + 1; for example types[0], "1 -无", goes to
    // AniTypeNames(1).
    for (int i = 0; i < 23; ++i)
        AniTypeNames(i + 1) = QString::fromUtf16(types[i]);

    GroupTypeNames.ReDim(0, 9);
    static const char16_t* const groups[] = {
        u"0-单色组",   u"1-三原色组", u"",           u"3-常亮组",   u"4-常暗组",
        u"5-透明图片", u"6-屏蔽图片", u"7-背景图片", u"8-流水灯带", u"9-蒙板图片",
    };
    // The group labels line up one to one with codes 0 to 9.
    for (int i = 0; i <= 9; ++i)
        GroupTypeNames(i) = QString::fromUtf16(groups[i]);

    GradientTypeNames.ReDim(0, 4);
    GradientTypeNames(0) = QStringLiteral("0-无渐变");
    GradientTypeNames(1) = QStringLiteral("1-标准渐变");
    GradientTypeNames(2) = QStringLiteral("2-突亮渐灭");
    GradientTypeNames(3) = QStringLiteral("3-渐亮突灭");

    // Code 0 covers all three colours with one set of parameters, and codes 1 to 3 each cover one
    // lamp colour.
    ParaChannelNames.ReDim(0, 3);
    ParaChannelNames(0) = QStringLiteral("0-三色参数相同");
    ParaChannelNames(1) = QStringLiteral("1-红色灯管参数");
    ParaChannelNames(2) = QStringLiteral("2-绿色灯管参数");
    ParaChannelNames(3) = QStringLiteral("3-兰色灯管参数");
}

// Clear erases all four tables, so Fill must run again before any label is looked up.
void AniNameTables::Clear()
{
    AniTypeNames.Erase();
    GradientTypeNames.Erase();
    ParaChannelNames.Erase();
    GroupTypeNames.Erase();
}
