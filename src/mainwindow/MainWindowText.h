#pragma once
// Texts and small rules of the main window's project commands, without a
// window: the caption, the file filters, the command-line path, the keys of
// the window's key handler.
#include <QString>
#include <QtGlobal>

class MainWindowText {
public:
    // "LumiquadCAD 2004" + two blanks + file.
    static QString Caption(const QString& file);
    // The filter of the project dialogs; its second entry (the project
    // files) is preselected.
    static QString ProjectFilter();
    static constexpr int kProjectFilterIndex = 2;
    // The filter of the picture export: 1 the canvas's own document, 2 an
    // enhanced metafile, 3 a bitmap; entry 2 preselected.
    static QString ExportFilter();
    static constexpr int kExportFilterIndex = 2;
    // A path from the command line: when it starts with a double quote, the
    // first and the last character are removed.
    static QString CommandLinePath(const QString& fn);
    // The text of a default-group list entry: the group number and "组".
    static QString DefZuEntry(int zu);

    // Key code of the window's key handler for a Qt key (the codes of the
    // program's keyboard: 13 Enter, 16 Shift, 17 Ctrl, 18 Alt, 37..40 the
    // arrows, 65..90 the letters, 112.. F1..); 0 for a key without one.
    static int KeyCode(int qtKey);
    // Shift state: 1 Shift, 2 Ctrl, 4 Alt, summed.
    static int ShiftState(Qt::KeyboardModifiers modifiers);
};
