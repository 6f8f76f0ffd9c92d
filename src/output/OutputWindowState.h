#pragma once
// What the output window keeps between its showings in one project: the
// music file played with the show (and put into the self-playing file) and
// the folder the music dialog opens in. It lives in the session, so a music
// file chosen once stays chosen until a new project replaces the session.
// The default is the tune shipped in the data's "Music" folder.
#include <QString>

#include "foundation/Session.h"

struct OutputWindowState {
    OutputWindowState();
    // The file played with the show; initially "M001.wma" in the shipped
    // music folder.
    QString MusicFile;
    // Where the music dialog starts; initially the shipped music folder.
    QString MusicFolder;
};

inline OutputWindowState& OutputState()
{
    return Session::Current().Get<OutputWindowState>();
}
