// Pictures of the drawing stay encoded: opening a document decodes none of
// them, painting decodes each at most at the size it is shown, and the
// decoded pixels kept are bounded however many pictures the file holds.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "canvas/Canvas.h"
#include "canvas/model/StoredPicture.h"

namespace {

// A large picture that compresses well: 2,000 x 1,500 pixels, 12 MB decoded.
QImage LargePicture(int seed)
{
    QImage img(2000, 1500, QImage::Format_RGB32);
    img.fill(QColor(40 + seed * 20, 90, 160));
    QPainter(&img).fillRect(200, 150, 1600, 1200, QColor(250, 200 - seed * 10, 30));
    return img;
}

class PictureMemory : public ::testing::Test {
protected:
    void SetUp() override { StoredPicture::ClearCache(); }
    void TearDown() override
    {
        StoredPicture::SetCacheLimit(limit_);
        StoredPicture::ClearCache();
    }
    const int64_t limit_ = StoredPicture::CacheLimit();
};

TEST_F(PictureMemory, OpeningDecodesNothingAndPaintingDecodesAtTheShownSize)
{
    QByteArray bytes;
    {
        Canvas c;
        for (int i = 0; i < 8; ++i)
            c.Page().Shapes().AddPicture(LargePicture(i), 10 + i * 300, 10, 250, 180);
        ASSERT_TRUE(c.SaveDocumentBytes(bytes));
    }
    // Eight pictures of 12 MB each are a few kilobytes in the file.
    EXPECT_LT(bytes.size(), 400 * 1024);
    StoredPicture::ClearCache();

    Canvas c;
    ASSERT_TRUE(c.LoadDocumentBytes(bytes));
    EXPECT_EQ(StoredPicture::CachedBytes(), 0);
    ASSERT_EQ(c.Page().Shapes().Count(), 8);

    c.Windows().Fit(0);
    QImage page(400, 100, QImage::Format_RGB32);
    c.PaintToDC(page);
    // Each picture is shown over a few dozen pixels and kept at that size.
    EXPECT_GT(StoredPicture::CachedBytes(), 0);
    EXPECT_LT(StoredPicture::CachedBytes(), 8 * 64 * 64 * 4);

    // The pictures are the ones inserted: the middle pixel of the first.
    const StoredPicture& first = c.Document().At(0).picture;
    EXPECT_EQ(first.size(), QSize(2000, 1500));
    EXPECT_EQ(first.Image().pixelColor(1000, 750), QColor(250, 200, 30));

    // Saved again, the file is the same: the encoded bytes were kept.
    QByteArray again;
    ASSERT_TRUE(c.SaveDocumentBytes(again));
    EXPECT_EQ(again, bytes);
}

TEST_F(PictureMemory, DecodedPixelsStayWithinTheCacheLimit)
{
    StoredPicture::SetCacheLimit(20 << 20);
    std::vector<StoredPicture> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.emplace_back(LargePicture(i));
    for (const StoredPicture& p : pictures) {
        EXPECT_EQ(p.Image().size(), QSize(2000, 1500));
        EXPECT_LE(StoredPicture::CachedBytes(), 20 << 20);
    }
    // Shown smaller, a picture decodes at the shown size; larger, at its own.
    EXPECT_EQ(pictures[0].ImageFor(QSizeF(99.5, 40.2)).size(), QSize(100, 41));
    EXPECT_EQ(pictures[0].ImageFor(QSizeF(5000, 4000)).size(), QSize(2000, 1500));
    EXPECT_EQ(pictures[0].ImageFor(QSizeF(0.2, 0.0)).size(), QSize(1, 1));
}

TEST_F(PictureMemory, BytesThatAreNoPictureAreRefusedWithoutDecoding)
{
    EXPECT_FALSE(StoredPicture::FromEncoded(QByteArray("not a picture")).has_value());
    EXPECT_FALSE(StoredPicture::FromEncoded(QByteArray()).has_value());
    const StoredPicture p(LargePicture(1));
    const std::optional<StoredPicture> back = StoredPicture::FromEncoded(p.Encoded());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->size(), QSize(2000, 1500));
    EXPECT_TRUE(*back == p);
    EXPECT_EQ(StoredPicture::CachedBytes(), 0);
}

}  // namespace
