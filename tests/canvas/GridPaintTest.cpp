// The page grid: lines that would fall closer than a few pixels are left
// out (every second one, again and again, until they stand apart), so a
// tiny spacing paints quickly instead of drawing millions of lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "canvas/model/DocumentState.h"
#include "canvas/paint/SceneRenderer.h"
#include "canvas/model/ViewTransform.h"

namespace {

// The columns of one row of a page painted with the grid in green.
std::vector<int> GridColumns(double spacing, double zoom)
{
    PageSettings page;
    page.width = 3000;
    page.height = 2000;
    page.pageColor = 0;
    page.backgroundColor = 0;
    page.gridColor = 0x00FF00;
    page.showShadow = false;
    page.showOutline = false;
    page.gridSpacingX = spacing;
    page.gridSpacingY = spacing;
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    SceneRenderer::PaintPage(p, page, ViewTransform(zoom, QPointF(0, 0)), true, img.rect());
    p.end();
    std::vector<int> columns;
    // A row between horizontal lines: the one below the first grid-free pixel.
    int row = 1;
    while (row < img.height() - 1 && img.pixel(img.width() - 1, row) == qRgb(0, 255, 0))
        ++row;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, row) == qRgb(0, 255, 0))
            columns.push_back(x);
    return columns;
}

}  // namespace

TEST(GridPaint, LinesCloserThanAFewPixelsAreLeftOut)
{
    // 100 mm at 1000 %: about 38 pixels apart, every line drawn.
    const std::vector<int> wide = GridColumns(100, 1000);
    ASSERT_GE(wide.size(), 10u);
    for (size_t i = 1; i < wide.size(); ++i)
        EXPECT_NEAR(wide[i] - wide[i - 1], 37.8, 1.0);
    // Spacings far below a pixel (down to the smallest a double holds): a
    // grid is still shown, its lines never closer than 8 pixels.
    for (double spacing : {1.0, 1e-3, 1e-9, 5e-324}) {
        SCOPED_TRACE(spacing);
        const std::vector<int> cols = GridColumns(spacing, 100);
        ASSERT_GE(cols.size(), 2u);
        EXPECT_LE(cols.size(), 400u / 8u + 1u);
        for (size_t i = 1; i < cols.size(); ++i)
            EXPECT_GE(cols[i] - cols[i - 1], 8);
    }
}
