/*
 * Implements StoredPicture over one process-wide cache of decoded images, keyed by serial, width
 * and height and evicted least recently used first. Construction encodes or adopts PNG bytes and
 * stamps a new serial. Image and ImageFor choose a decode size and call Decoded, which returns a
 * cached hit or decodes the bytes at that size and stores the result. One mutex guards the cache's
 * list and map, while decoding runs outside that lock.
 */
#include "canvas/model/StoredPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <atomic>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// A quarter of a gigabyte of decoded pixels: a screenful of large pictures at
// the sizes they are shown, with room for the player's capture.
constexpr int64_t kDefaultCacheLimit = int64_t{256} << 20;

// Serials start at 1 and only increase, so each encoded or adopted picture has its own cache key,
// and copies sharing one Payload share its cached pixels.
std::atomic<uint64_t> nextSerial{1};

// Least recently used first.
class PixelCache {
public:
    using Key = std::tuple<uint64_t, int, int>;

    std::optional<QImage> Find(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = index_.find(key);
        if (it == index_.end())
            return std::nullopt;
        order_.splice(order_.end(), order_, it->second);
        return it->second->second;
    }
    void Put(const Key& key, const QImage& image)
    {
        std::lock_guard<std::mutex> lock(m_);
        // A key already held keeps its first image, as when two threads decode the same picture at
        // once and both put.
        if (index_.count(key))
            return;
        const int64_t cost = image.sizeInBytes();
        if (cost > limit_)
            return;  // shown once, not kept
        order_.emplace_back(key, image);
        index_[key] = std::prev(order_.end());
        bytes_ += cost;
        Trim();
    }
    int64_t Bytes()
    {
        std::lock_guard<std::mutex> lock(m_);
        return bytes_;
    }
    int64_t Limit()
    {
        std::lock_guard<std::mutex> lock(m_);
        return limit_;
    }
    void SetLimit(int64_t limit)
    {
        std::lock_guard<std::mutex> lock(m_);
        // A negative bound counts as 0, which empties the cache and turns away any later image
        // that has pixels.
        limit_ = std::max<int64_t>(0, limit);
        Trim();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_);
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

private:
    void Trim()
    {
        // Evicts from the front until the total fits. With a bound of 100 MB and entries of 60 MB
        // then 50 MB, the 60 MB one goes.
        while (bytes_ > limit_ && !order_.empty()) {
            bytes_ -= order_.front().second.sizeInBytes();
            index_.erase(order_.front().first);
            order_.pop_front();
        }
    }

    std::mutex m_;
    std::list<std::pair<Key, QImage>> order_;
    std::map<Key, std::list<std::pair<Key, QImage>>::iterator> index_;
    int64_t bytes_ = 0;
    int64_t limit_ = kDefaultCacheLimit;
};

PixelCache& Cache()
{
    static PixelCache cache;
    return cache;
}

}  // namespace

StoredPicture::StoredPicture(const QImage& image)
{
    if (image.isNull())
        return;
    auto d = std::make_shared<Payload>();
    QBuffer buf(&d->bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "PNG");
    if (!writer.write(image))
        return;
    d->size = image.size();
    d->serial = nextSerial++;
    d_ = std::move(d);
}

std::optional<StoredPicture> StoredPicture::FromEncoded(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "PNG");
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return std::nullopt;
    auto d = std::make_shared<Payload>();
    d->bytes = bytes;
    d->size = size;
    d->serial = nextSerial++;
    return StoredPicture(std::move(d));
}

QImage StoredPicture::Image() const
{
    return d_ ? Decoded(d_->size) : QImage();
}

QImage StoredPicture::ImageFor(QSizeF shown) const
{
    if (!d_)
        return {};
    // With an own size of 400 x 300 shown over 120.3 x 500, the decode is at 121 x 300. A side
    // shown at 0.2 still gets 1 pixel.
    auto side = [](double shownSide, int own) {
        if (!(shownSide < own))  // larger, equal, or not a number
            return own;
        return std::max(1, static_cast<int>(std::ceil(shownSide)));
    };
    return Decoded(QSize(side(shown.width(), d_->size.width()), side(shown.height(), d_->size.height())));
}

QImage StoredPicture::Decoded(QSize at) const
{
    const PixelCache::Key key{d_->serial, at.width(), at.height()};
    if (std::optional<QImage> hit = Cache().Find(key))
        return *hit;
    QByteArray copy = d_->bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "PNG");
    if (at != d_->size)
        reader.setScaledSize(at);
    QImage image = reader.read();
    // A failed decode is not cached, so each later call tries again.
    if (image.isNull())
        return {};
    Cache().Put(key, image);
    return image;
}

bool StoredPicture::operator==(const StoredPicture& o) const
{
    // The same Payload, or both null, is equal. Otherwise only size and bytes count, so two
    // pictures read from identical bytes are equal even though their serials and cache entries
    // differ.
    if (d_ == o.d_)
        return true;
    if (!d_ || !o.d_)
        return false;
    return d_->size == o.d_->size && d_->bytes == o.d_->bytes;
}

int64_t StoredPicture::CachedBytes() { return Cache().Bytes(); }
int64_t StoredPicture::CacheLimit() { return Cache().Limit(); }
void StoredPicture::SetCacheLimit(int64_t bytes) { Cache().SetLimit(bytes); }
void StoredPicture::ClearCache() { Cache().Clear(); }
