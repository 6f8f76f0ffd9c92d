#pragma once
// What the self-playing export takes from the output window: the window
// that owns its dialogs, the music file and whether to put it in, and the
// play data as last captured for the window's picture (PlayData(), at the
// output size). The flow strips are the program-wide FlowList, rebuilt
// before the output window opened.
#include <QString>

class QObject;
struct PlayDataRecord;

struct ZorlantExportRequest {
    QObject* owner = nullptr;
    QString MusicFile;
    // The set-up dialog's "加入音乐文件": false leaves the music out.
    bool IncludeMusic = true;
    const PlayDataRecord* playData = nullptr;
};
