/*
 * The font page of the canvas style dialogs. The constructor builds the fields and seeds them from
 * the first selected shape's text style, or from a default style when nothing is selected. Apply
 * writes the fields to a range's text font. Preview draws a short sample in the chosen face, taken
 * from the shape's own text when it has any.
 */
#include "canvas/dialogs/FontDialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QPainter>

#include "canvas/Canvas.h"
#include "canvas/TextFont.h"
#include "canvas/TextFrame.h"

FontDialog::FontDialog(Canvas* canvas, QWidget* parent) : CanvasStyleDialog(canvas, QStringLiteral("字体"), parent)
{
    CmbFont = new QFontComboBox(this);
    CmbFont->setObjectName(QStringLiteral("CmbFont"));
    CmbFont->setEditable(false);
    AddRow(QStringLiteral("字体"), CmbFont);
    TxtSize = new QDoubleSpinBox(this);
    TxtSize->setObjectName(QStringLiteral("TxtSize"));
    TxtSize->setRange(1.0, 100000.0);
    TxtSize->setDecimals(1);
    AddRow(QStringLiteral("大小"), TxtSize);
    ChkBold = new QCheckBox(QStringLiteral("粗体"), this);
    ChkBold->setObjectName(QStringLiteral("ChkBold"));
    // rowCount() is the next free row, so each check box goes on a new row of its own in column 1.
    Form()->addWidget(ChkBold, Form()->rowCount(), 1);
    ChkItalic = new QCheckBox(QStringLiteral("斜体"), this);
    ChkItalic->setObjectName(QStringLiteral("ChkItalic"));
    Form()->addWidget(ChkItalic, Form()->rowCount(), 1);

    TextStyle t;
    if (const ShapeData* s = First())
        t = s->text;
    // An empty name leaves the combo box on its own starting font.
    if (!t.fontName.isEmpty())
        CmbFont->setCurrentFont(QFont(t.fontName));
    TxtSize->setValue(t.size);
    ChkBold->setChecked(t.bold);
    ChkItalic->setChecked(t.italic);
    // This keeps up to 12 characters after trimming, so "  Open 24 hours " becomes "Open 24 hour".
    // Empty text falls back to the fixed sample.
    sample_ = t.value.trimmed().left(12);
    if (sample_.isEmpty())
        sample_ = QStringLiteral("霓虹 Neon");
    connect(CmbFont, &QFontComboBox::currentFontChanged, this, &FontDialog::UpdatePreview);
    connect(ChkBold, &QCheckBox::toggled, this, &FontDialog::UpdatePreview);
    connect(ChkItalic, &QCheckBox::toggled, this, &FontDialog::UpdatePreview);
    UpdatePreview();
}

void FontDialog::Apply(const ShapeRange& range)
{
    const TextFont f = range.Text().Font();
    f.SetName(CmbFont->currentFont().family());
    f.SetSize(TxtSize->value());
    f.SetBold(ChkBold->isChecked());
    f.SetItalic(ChkItalic->isChecked());
}

QImage FontDialog::Preview(QSize size) const
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QFont font = CmbFont->currentFont();
    // The sample is always half the image height whatever TxtSize holds, for example 30 pixels in
    // a 60-pixel preview.
    font.setPixelSize(size.height() / 2);
    font.setBold(ChkBold->isChecked());
    font.setItalic(ChkItalic->isChecked());
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignCenter, sample_);
    return img;
}
