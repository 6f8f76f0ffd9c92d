#pragma once
// The play data as a file of its own: the record's bytes and nothing else.
#include <QString>

#include "player/PlayData.h"

// Writes the record whole through a save file (a failed save leaves the old
// file as it was). On failure shows a message and returns false.
bool SavePlayDataFile(const QString& path, const PlayDataRecord& data);

// Reads a file written by SavePlayDataFile into data. The whole file must be
// one valid record; otherwise data stays as it was, a message names the file
// and the fault, and the result is false.
bool LoadPlayDataFile(const QString& path, PlayDataRecord& data);

// The same without messages: the fault's description in *error.
bool WritePlayDataFile(const QString& path, const PlayDataRecord& data, QString* error);
bool ReadPlayDataFile(const QString& path, PlayDataRecord& data, QString* error);
