#pragma once
// A music list (".m3u"), chosen as the show's music: its entries play one
// after the other, once, as a media player plays a list. Each line is an
// entry unless it is blank or starts with "#" (comments and "#EXTINF"
// lines). An entry is a local path, a relative one taken against the list's
// folder (lists made on Windows separate with backslashes), or a "file:"
// URL. Other URLs, entries that are not an existing file and lists named in
// the list are passed over, each with a note saying why.
//
// The reader is bounded: a list over kMaxBytes is refused whole, and lines
// past kMaxLines are not read. The text is UTF-8 when it is valid UTF-8,
// otherwise code page 936 (lists written on Chinese Windows).
#include <QByteArray>
#include <QString>
#include <QStringList>

class MusicPlaylist {
public:
    static constexpr qint64 kMaxBytes = 1 << 20;  // far beyond any hand-made list
    static constexpr int kMaxLines = 10000;

    // The files to play, in order: absolute paths of existing files.
    QStringList Entries;
    // Why lines or the whole list were passed over, one line each.
    QStringList Notes;

    // Reads the list file at path.
    static MusicPlaylist Read(const QString& path);
    // Reads a list's bytes; relative entries are taken against folder.
    static MusicPlaylist Parse(const QByteArray& bytes, const QString& folder);
    // Whether path names a music list (".m3u", ".m3u8", any case).
    static bool IsPlaylist(const QString& path);
    // The list's text: UTF-8 when valid (a leading byte order mark dropped),
    // else code page 936.
    static QString DecodeText(const QByteArray& bytes);

private:
    void AddEntry(const QString& entry, const QString& folder);
};
