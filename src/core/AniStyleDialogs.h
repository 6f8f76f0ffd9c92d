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
    // then the file's name less its last four characters (".zsl"). A chosen
    // file's path goes into chosenPath (when given) whether or not it was
    // accepted; a cancelled dialog leaves it alone.
    static bool CmdOpenStyles(QObject* owner, QString& styleName, QString* chosenPath = nullptr);
    // "保存当前参数": true when a file was chosen and written; styleName and
    // chosenPath as above.
    static bool CmdSaveStyles(QObject* owner, QString& styleName, QString* chosenPath = nullptr);
    // The user's folder of preset styles, in which both dialogs open.
    static QString StylesFolder();
    // The filter both dialogs offer.
    static QString StyleFilter();
};
