#pragma once
// What the step-fill controls compute, without a window: the step buttons'
// keys and modes, the values the bars and lists give, and the texts they
// show. ClipDocument applies them; the window only shows them.
#include <QString>
#include <QStringList>
#include <cstdint>

class StepFillRules {
public:
    // The copy-step bar runs from 10 (top) to -10 (bottom).
    static constexpr int32_t kCopyStepBarTop = 10;
    static constexpr int32_t kCopyStepBarBottom = -10;
    // The division bar's top limit as the form has it, before the lamp count sets it.
    static constexpr int32_t kDivisionBarTop = 20;

    // The step buttons' keys, left to right, and their tooltips.
    static const QStringList& StepKeys();
    static const QStringList& StepTips();
    // The mode of a step key: "Zx" 1, "Fx" 2, "Ss" 3, "Kz" 4, "Bc" 5,
    // "CrKh" 6; 0 for any other key.
    static int32_t StepMode(const QString& key);

    // The copy step of a bar value: the value above 0, else two below it
    // (0..-10 give -2..-12, one unit every 2..12 frames).
    static int32_t CopyStepForBar(int32_t value);
    // "<copy step> 倍步进".
    static QString CopyStepText(int32_t copyStep);
    // The division bar's top limit: round(lamps / 2 + 0.001).
    static int32_t DivisionTopLimit(int32_t lamps);
    // "<divisions> 分割".
    static QString DivisionText(int32_t divisions);

    // The lists, in their order, and the fade list's starting text.
    static const QStringList& CopyModeItems();
    static const QStringList& FadeItems();
    static QString FadeStartText();
    static const QStringList& CompressItems();
    static const QStringList& FadeInItems();
    // The fade length of a fade text: its leading number ("淡出(无)" 0).
    static int32_t FadeLevelsFor(const QString& text);
    // CopyMode of a copy-mode list index: 1 blend, 2 overwrite, 3 mask.
    static int32_t CopyModeFor(int index) { return index + 1; }
};
