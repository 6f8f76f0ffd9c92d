#pragma once
// The music played along with the show in the output window: a file, start
// and stop. A file that is missing or cannot be played is passed over and
// the show plays without music. The program plays through Qt Multimedia;
// tests put a recorder in its place through Maker.
#include <QString>
#include <functional>
#include <memory>

class OutputMusic {
public:
    virtual ~OutputMusic() = default;
    // The file to play next; a failure is ignored.
    virtual void SetFile(const QString& path) = 0;
    // Plays the file from its start; a failure is ignored.
    virtual void Play() = 0;
    virtual void Stop() = 0;

    // Makes the player a window uses: Maker when set, else Qt Multimedia's.
    static std::unique_ptr<OutputMusic> Make();
    static inline std::function<std::unique_ptr<OutputMusic>()> Maker;
};
