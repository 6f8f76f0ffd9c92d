/*
 * Reads and sets the text of the shapes named by a list of IDs. The value comes from the first
 * shape's look, while a new value goes to every shape with its box refitted. Font hands the same
 * canvas and IDs to TextFont.
 */
#include "canvas/Canvas.h"

#include "canvas/model/ShapeOutline.h"

TextFrame::TextFrame(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

QString TextFrame::Value() const
{
    const ShapeData* d = (c_ && !ids_.empty()) ? c_->Document().Find(ids_.front()) : nullptr;
    return d ? d->Look().text.value : QString();
}

void TextFrame::SetValue(const QString& text) const
{
    if (!c_)
        return;
    for (int32_t id : ids_)
        c_->Document().UpdateDeep(id, [&](ShapeData& s) {
            // Keeps the old style so FitTextBox can refit the box from it.
            const TextStyle before = s.text;
            s.text.value = text;
            ShapeOutline::FitTextBox(s, before);
        });
}

TextFont TextFrame::Font() const { return TextFont(c_.data(), ids_); }

// Emits only while the first ID still names a shape; later IDs are not used.
void TextFrame::EditInPlace() const
{
    if (c_ && !ids_.empty() && c_->Document().Find(ids_.front()))
        emit c_->EditInPlaceRequested(ids_.front());
}
