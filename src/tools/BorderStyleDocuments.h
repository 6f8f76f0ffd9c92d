#pragma once
// The border styles the program ships, made as drawing documents: each one
// holds its border, the shape named "981", and the template tube, the shape
// named "989" (a vertical red line 20 units wide), on a page without rulers
// or scroll bars. The program lumiquad_border_styles writes them into the
// folder "边框样式"; the suite checks that the shipped files are these.
#include <QByteArray>
#include <QString>
#include <QStringList>

class BorderStyleDocuments {
public:
    // The shipped styles, in list order.
    static QStringList Names();
    // The document of a style; empty for a name not shipped.
    static QByteArray Document(const QString& name);
    // Writes every style into folder (made when missing); false with a
    // message in *error when a file cannot be written.
    static bool WriteAll(const QString& folder, QString* error = nullptr);
};
