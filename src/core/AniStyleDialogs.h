#pragma once
// The effect editor's preset-style commands without the editor: the Open
// and Save dialogs of "*.zsl" files in the user's preset-style folder and
// the reading or writing of the chosen file (zlFilesClass::AniOpenStyles,
// AniSaveStyles). Cancelling a dialog ends a command without a message.
#include <QObject>
#include <QString>

class AniStyleDialogs {
public:
    // "打开预设样式": true when a file was chosen and accepted; styleName is
    // then the file's name less its last four characters (".zsl").
    static bool CmdOpenStyles(QObject* owner, QString& styleName);
    // "保存当前参数": true when a file was chosen and written; styleName as above.
    static bool CmdSaveStyles(QObject* owner, QString& styleName);
    // The user's folder of preset styles, in which both dialogs open.
    static QString StylesFolder();
    // The filter both dialogs offer.
    static QString StyleFilter();
};
