#pragma once
// The programmer's serial port, kept as one byte in "com.sys" of the user's
// Soft folder: 1 for COM1, 2 for COM2. A missing or empty file, a byte 0 or
// a byte no port has reads as 1.
#include <QString>
#include <cstdint>

// The Soft folder of the user: the programmer exchange's working folder.
QString ProgrammerFolder();
QString PortFilePath(const QString& folder);

uint8_t ReadProgrammerPort(const QString& folder);
// Writes the port byte; false when the file could not be written (the old
// one stays whole).
bool WriteProgrammerPort(const QString& folder, uint8_t port);
