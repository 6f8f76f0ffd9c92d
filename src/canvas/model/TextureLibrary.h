#pragma once
// The textures the texture fill offers: small tiles made by the program
// (the same pixels every time), with their names.
#include <QImage>
#include <QString>

class TextureLibrary {
public:
    static constexpr int kTileSize = 64;
    static int Count();
    static QString Name(int index);
    // A null image for an index out of range.
    static QImage Texture(int index);
};
