/*
 * Places the document's page on the printer and prints it. Placement fits the page's size in
 * millimetres into the printable rectangle. Print paints the page picture there at the resulting
 * pixels-per-millimetre scale.
 */
#include "canvas/dialogs/PagePrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <algorithm>

#include "canvas/model/DrawingDocument.h"
#include "canvas/paint/PagePicture.h"

QRectF PagePrinter::Placement(QSizeF pageMm, const QRectF& printable)
{
    // A page with no positive size, or an empty printable area, gets an empty rectangle, and Print
    // then paints nothing.
    if (!(pageMm.width() > 0.0 && pageMm.height() > 0.0) || printable.isEmpty())
        return {};
    // The smaller ratio makes both sides fit. A 200×100 mm page in 1000×800 pixels gives k 5: a
    // 1000×500 rectangle at (0, 150).
    const double k = std::min(printable.width() / pageMm.width(), printable.height() / pageMm.height());
    const QSizeF size(pageMm.width() * k, pageMm.height() * k);
    return QRectF(printable.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size);
}

void PagePrinter::MatchOrientation(const DrawingDocument& doc, QPrinter& printer)
{
    const PageSettings& page = doc.Page();
    printer.setPageOrientation(page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PagePrinter::Print(const DrawingDocument& doc, QPrinter& printer)
{
    printer.setDocName(QStringLiteral("LumiquadCAD"));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // The painter's origin is the top-left of the printable area.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target = Placement(QSizeF(doc.Page().width, doc.Page().height), QRectF(QPointF(0, 0), area.size()));
    if (!target.isEmpty())
        PagePicture::Paint(p, doc, target.topLeft(), target.width() / doc.Page().width);
    return p.end();
}
