#include "mainwindow/PaperText.h"

#include <cmath>
#include <cstdint>

#include "foundation/Numeric.h"

namespace {

// A number of hundredths written as a decimal without trailing zeros.
QString Hundredths(int64_t h)
{
    const bool negative = h < 0;
    const uint64_t a = negative ? uint64_t(0) - uint64_t(h) : uint64_t(h);
    QString s = QString::number(a / 100);
    const uint64_t frac = a % 100;
    if (frac != 0) {
        s += QLatin1Char('.') + QString::number(frac / 10);
        if (frac % 10 != 0)
            s += QString::number(frac % 10);
    }
    return negative ? QLatin1Char('-') + s : s;
}

}  // namespace

QString PaperText::MetresText(double mm)
{
    // Hundredths of a metre are mm / 10, taken from the millimetres
    // directly so that an exact half (1225 mm) is a half in binary too and
    // goes to the even neighbour.
    const std::optional<int32_t> h = TryRoundHalfEven(mm / 10.0);
    if (!h)
        return QStringLiteral("0米");
    return Hundredths(*h) + QStringLiteral("米");
}

QString PaperText::CentimetresText(double mm)
{
    const double cm = mm / 10.0;
    return QString::number(cm, 'g', 15) + QStringLiteral("厘米");
}

PaperText::PageSide PaperText::ReadPageSide(const QString& typed)
{
    PageSide r;
    r.metres = LeadingNumber(typed);
    if (!(r.metres > 0.0)) {
        r.metres = 1.0;
        r.boxChanged = true;
        r.boxText = QStringLiteral("1米");
    }
    if (r.metres > kMaxPageMetres) {
        r.metres = kMaxPageMetres;
        r.boxChanged = true;
        r.boxText = QStringLiteral("60米");
    }
    r.mm = r.metres * 1000.0;
    return r;
}

double PaperText::GridCentimetres(const QString& typed)
{
    return LeadingNumber(typed);
}
