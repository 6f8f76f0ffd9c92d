/*
 * Reads and writes the font of the text shapes named by a list of IDs. Getters read the first ID's
 * effective look and fall back to an empty name, 0 or false. Setters change every ID through
 * ForAllText, which runs inside the document's UpdateDeep and refits each text box against the
 * style as it was before the change.
 */
#include "canvas/Canvas.h"

#include <cmath>

#include "canvas/model/ShapeOutline.h"

namespace {

// Keeps a copy of the style before f runs, so FitTextBox can compare the old layout with the new
// one.
template <class F>
void ForAllText(Canvas* c, const std::vector<int32_t>& ids, F&& f)
{
    if (!c)
        return;
    for (int32_t id : ids)
        c->Document().UpdateDeep(id, [&](ShapeData& s) {
            const TextStyle before = s.text;
            f(s.text);
            ShapeOutline::FitTextBox(s, before);
        });
}

}  // namespace

TextFont::TextFont(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

const TextStyle* TextFont::First() const
{
    const ShapeData* d = (c_ && !ids_.empty()) ? c_->Document().Find(ids_.front()) : nullptr;
    return d ? &d->Look().text : nullptr;
}

QString TextFont::Name() const { const TextStyle* t = First(); return t ? t->fontName : QString(); }
void TextFont::SetName(const QString& name) const { ForAllText(c_, ids_, [&](TextStyle& t) { t.fontName = name; }); }
double TextFont::Size() const { const TextStyle* t = First(); return t ? t->size : 0.0; }
void TextFont::SetSize(double points) const
{
    // A NaN, infinite, negative or above-1e5 size is ignored rather than clamped.
    if (std::isfinite(points) && points >= 0.0 && points <= 1e5)
        ForAllText(c_, ids_, [points](TextStyle& t) { t.size = points; });
}
bool TextFont::Bold() const { const TextStyle* t = First(); return t && t->bold; }
void TextFont::SetBold(bool on) const { ForAllText(c_, ids_, [on](TextStyle& t) { t.bold = on; }); }
bool TextFont::Italic() const { const TextStyle* t = First(); return t && t->italic; }
void TextFont::SetItalic(bool on) const { ForAllText(c_, ids_, [on](TextStyle& t) { t.italic = on; }); }
