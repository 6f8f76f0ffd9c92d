#pragma once
// Prints the page on one sheet: the page picture (PagePicture) scaled to
// the printable area of the paper, its proportions kept, centred.
#include <QPrinter>
#include <QRectF>
#include <QSizeF>

class DrawingDocument;

class PagePrinter {
public:
    // Where a page of that size (millimetres) lies in the printable area.
    static QRectF Placement(QSizeF pageMm, const QRectF& printable);
    // Turns the paper to match the page (landscape for a wide page), so
    // that the print dialog opens with it.
    static void MatchOrientation(const DrawingDocument& doc, QPrinter& printer);
    // False when the printer cannot be painted on.
    static bool Print(const DrawingDocument& doc, QPrinter& printer);
};
