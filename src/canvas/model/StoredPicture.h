#pragma once
// A picture of the drawing (a picture shape, a texture or picture fill) as
// the document keeps it: its encoded bytes (PNG) and its size, shared by
// every copy of the shape and its undo snapshots. The pixels are decoded only
// to be painted, at most at the size they are shown (a picture shown larger
// than it is decodes at its own size), and kept in one cache for all
// pictures, bounded in bytes, which drops the least recently shown first. So
// a project's memory follows what is painted, not the pictures its file
// holds. The cache may be used from the painting threads.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <memory>
#include <optional>

class StoredPicture {
public:
    StoredPicture() = default;
    // Encodes the image (PNG). A null image gives a null picture.
    explicit StoredPicture(const QImage& image);
    // A picture of encoded bytes whose header gives a readable size; nothing
    // when the bytes are not a picture. The pixels are not decoded here.
    static std::optional<StoredPicture> FromEncoded(const QByteArray& bytes);

    bool isNull() const { return !d_; }
    QSize size() const { return d_ ? d_->size : QSize(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // The encoded bytes; empty for a null picture.
    QByteArray Encoded() const { return d_ ? d_->bytes : QByteArray(); }

    // The pixels at the picture's own size.
    QImage Image() const;
    // The pixels for a picture shown over `shown` pixels: at that size when
    // it is smaller than the picture's own (each side at least 1), else at
    // the picture's own size. Null when the bytes do not decode.
    QImage ImageFor(QSizeF shown) const;

    // Same bytes, same picture.
    bool operator==(const StoredPicture& o) const;

    // The bytes of decoded pixels the cache holds now, and its bound.
    static int64_t CachedBytes();
    static int64_t CacheLimit();
    static void SetCacheLimit(int64_t bytes);
    static void ClearCache();

private:
    struct Payload {
        QByteArray bytes;
        QSize size;
        uint64_t serial = 0;  // the cache's key: never reused in a run
    };
    explicit StoredPicture(std::shared_ptr<const Payload> d) : d_(std::move(d)) {}
    QImage Decoded(QSize at) const;

    std::shared_ptr<const Payload> d_;
};
