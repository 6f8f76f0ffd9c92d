#pragma once
// The workspace's own pictures, drawn once at run time: the row background
// (139 x 29), the cell background (92 x 29), the eye icon (15 x 10), and the
// play, pause and stop buttons of the play toolbar.
#include <QIcon>
#include <QImage>
#include <QString>

class AniMainPictures {
public:
    static const QImage& RowBack();
    static const QImage& CellBack();
    static const QImage& Eye();
    // "Play", "Pause" or "Stop"; a null icon for any other key.
    static QIcon PlayButton(const QString& key);
};
