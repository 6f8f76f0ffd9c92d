#pragma once
// Texts in the program's binary files are code page 936 (simplified
// Chinese). Records keep the raw bytes; these convert for display and for
// texts the user types.
#include <QByteArray>
#include <QString>

class Cp936 {
public:
    // Bytes that are not valid code page 936 become U+FFFD; never fails.
    static QString Decode(const QByteArray& bytes);
    // Characters that code page 936 cannot hold become '?'.
    static QByteArray Encode(const QString& text);
};
