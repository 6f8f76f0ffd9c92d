/*
 * Fixed tables and small mappings behind the step-fill toolbar: the button keys and tooltips, the
 * mode number of each key, the copy-step and division bar values with their texts, and the list
 * items together with the numbers their texts give.
 */
#include "clipeditor/StepFillRules.h"

#include <algorithm>

#include "foundation/Numeric.h"

const QStringList& StepFillRules::StepKeys()
{
    static const QStringList keys = {"Fx", "Zx", "Kz", "Ss", "Bc", "CrKh"};
    return keys;
}

const QStringList& StepFillRules::StepTips()
{
    static const QStringList tips = {"反向填充", "正向填充", "扩展填充", "收缩填充", "垂直填充", "淡出"};
    return tips;
}

int32_t StepFillRules::StepMode(const QString& key)
{
    // The mode order differs from the button order, so the numbers come from this separate list.
    // indexOf returns -1 for an unknown key, which becomes 0.
    static const QStringList byMode = {"Zx", "Fx", "Ss", "Kz", "Bc", "CrKh"};
    return static_cast<int32_t>(byMode.indexOf(key)) + 1;
}

int32_t StepFillRules::CopyStepForBar(int32_t value)
{
    value = std::clamp(value, kCopyStepBarBottom, kCopyStepBarTop);
    // For example, bar 3 gives 3, 0 gives -2 and -10 gives -12; values outside the bar are clamped
    // first.
    return value > 0 ? value : value - 2;
}

QString StepFillRules::CopyStepText(int32_t copyStep)
{
    return QString::number(copyStep) + QStringLiteral(" 倍步进");
}

int32_t StepFillRules::DivisionTopLimit(int32_t lamps)
{
    // The 0.001 lifts exact halves above .5 before half-even rounding: 5 lamps give 2.501 and so
    // 3, while 4 lamps give 2.
    return RoundHalfEven(lamps / 2.0 + 0.001);
}

QString StepFillRules::DivisionText(int32_t divisions)
{
    return QString::number(divisions) + QStringLiteral(" 分割");
}

const QStringList& StepFillRules::CopyModeItems()
{
    static const QStringList items = {"混合填充", "覆盖填充", "蒙板填充"};
    return items;
}

const QStringList& StepFillRules::FadeItems()
{
    static const QStringList items = {"淡出(无)", "4级淡出", "8级淡出",  "16级淡出", "24级淡出",
                                      "32极淡出", "48级淡出", "64级淡出", "96级淡出", "128级淡出"};
    return items;
}

QString StepFillRules::FadeStartText()
{
    return QStringLiteral("32级淡出");
}

const QStringList& StepFillRules::CompressItems()
{
    static const QStringList items = {"无压缩填充", "左对齐压缩", "右对齐压缩", "居中压缩"};
    return items;
}

const QStringList& StepFillRules::FadeInItems()
{
    static const QStringList items = {"直入渐出", "渐入渐出"};
    return items;
}

int32_t StepFillRules::FadeLevelsFor(const QString& text)
{
    // The leading number is read, so "16级淡出" gives 16.
    return LeadingInt(text);
}
