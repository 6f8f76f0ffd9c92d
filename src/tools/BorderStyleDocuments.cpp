/*
 * Builds each shipped border style as drawing-document bytes on a fresh canvas and writes them
 * into a folder. Document picks the border shape by style name and names it with
 * ArrangementCanvas's border name, adds the template line under the template name, clears the
 * selection and saves. WriteAll runs Document for each name from Names and saves it as the name
 * plus BorderStyleFolder's suffix. A name in Names with no branch in AddBorder gives empty bytes
 * and makes WriteAll fail.
 */
#include "tools/BorderStyleDocuments.h"

#include <QDir>
#include <QSaveFile>
#include <cmath>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "tools/ArrangementCanvas.h"
#include "tools/BorderStyleFolder.h"

namespace {

// The style's page and the border's first place on it (the dialog moves
// the border onto its own box when it loads a style).
constexpr double kPageWidth = 3000.0;
constexpr double kPageHeight = 2000.0;
// The border box leaves a 100-unit margin on every side of the 3000 by 2000 page.
constexpr double kLeft = 100.0, kTop = 100.0, kRight = 2900.0, kBottom = 1900.0;
constexpr int32_t kBorderColour = 0xC0C0C0;  // light grey (red in the low byte)
constexpr double kBorderWidth = 10.0;
constexpr int32_t kTubeColour = 0x0000FF;    // red
constexpr double kTubeWidth = 20.0;
// The arch's arc is cut into this many straight pieces, giving 33 arc points.
constexpr int kArchSegments = 32;
constexpr double kPi = 3.14159265358979323846;

// A door-like arch: straight sides, the upper half an elliptic arc.
Shape AddArch(const Shapes& shapes)
{
    // With these constants cx = 1500, rx = 1400, springLine = 1000 and ry = 900. The arc then runs
    // from (100, 1000) through (1500, 100) at i = 16 to (2900, 1000).
    const double cx = (kLeft + kRight) / 2.0, rx = (kRight - kLeft) / 2.0;
    const double springLine = (kTop + kBottom) / 2.0, ry = springLine - kTop;
    // The point list starts at the bottom-left corner, so the left side rises straight to the
    // spring line.
    std::vector<double> xs{kLeft}, ys{kBottom};
    for (int i = 0; i <= kArchSegments; ++i) {
        const double a = kPi * i / kArchSegments;
        // Points are rounded to whole units.
        xs.push_back(std::round(cx - rx * std::cos(a)));
        ys.push_back(std::round(springLine - ry * std::sin(a)));
    }
    // The bottom-right corner closes the right side.
    xs.push_back(kRight);
    ys.push_back(kBottom);
    return shapes.AddPolyline(0, 0, 65536, 65536, std::span<const double>(xs), std::span<const double>(ys), true);
}

// An unknown name returns a default Shape, which Document rejects through IsValid.
Shape AddBorder(const Shapes& shapes, const QString& name)
{
    if (name == QStringLiteral("1-矩形边框"))
        return shapes.AddShape(ShapeTypes::kRectangle, kLeft, kTop, kRight, kBottom);
    if (name == QStringLiteral("2-圆形边框"))
        return shapes.AddShape(ShapeTypes::kEllipse, kLeft, kTop, kRight, kBottom);
    if (name == QStringLiteral("3-拱形边框"))
        return AddArch(shapes);
    if (name == QStringLiteral("4-菱形边框"))
        return shapes.AddShape(ShapeTypes::kDiamond, kLeft, kTop, kRight, kBottom);
    return {};
}

}  // namespace

// The names here must match AddBorder's branches one for one.
QStringList BorderStyleDocuments::Names()
{
    return {QStringLiteral("1-矩形边框"), QStringLiteral("2-圆形边框"), QStringLiteral("3-拱形边框"),
            QStringLiteral("4-菱形边框")};
}

QByteArray BorderStyleDocuments::Document(const QString& name)
{
    // A new canvas on each call, so no earlier style's shapes carry over.
    Canvas c;
    c.SetPageWidth(kPageWidth);
    c.SetPageHeight(kPageHeight);
    c.SetRulerA(false);
    c.SetRulerB(false);
    c.SetScrollBarA(false);
    c.SetScrollBarB(false);
    const Shapes shapes = c.Page().Shapes();
    const Shape border = AddBorder(shapes, name);
    if (!border.IsValid())
        return {};
    // MakeTubes finds the border and template by these names, so they must come from
    // ArrangementCanvas's constants.
    border.SetName(QString::fromLatin1(ArrangementCanvas::kBorderName));
    border.SetFilled(false);
    border.SetLineVisible(true);
    border.Line().SetColor(kBorderColour);
    border.Line().SetWidth(kBorderWidth);
    // The template runs down the left edge of the border box, from (100, 100) to (100, 1900).
    const Shape tube = shapes.AddLine(kLeft, kTop, kLeft, kBottom);
    tube.SetName(QString::fromLatin1(ArrangementCanvas::kTemplateName));
    tube.SetLineVisible(true);
    tube.Line().SetColor(kTubeColour);
    tube.Line().SetWidth(kTubeWidth);
    c.Page().Selection().Clear();
    QByteArray bytes;
    // A save failure gives empty bytes, the same result as an unknown name.
    if (!c.SaveDocumentBytes(bytes))
        return {};
    return bytes;
}

bool BorderStyleDocuments::WriteAll(const QString& folder, QString* error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    for (const QString& name : Names()) {
        const QByteArray bytes = Document(name);
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
        // as it was.
        QSaveFile f(QDir(folder).filePath(name + BorderStyleFolder::Suffix()));
        // The loop stops at the first failing style; files written before it stay.
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(f.fileName());
            return false;
        }
    }
    return true;
}
