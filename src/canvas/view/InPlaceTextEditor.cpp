/*
 * A plain-text box for editing a shape's text on the canvas, with no wrapping and no scroll bars.
 * It raises Finished once: false on Escape, true on Ctrl+Enter or on losing focus other than to a
 * popup. done_ stops a later loss of focus from raising it again.
 */
#include "canvas/view/InPlaceTextEditor.h"

#include <QKeyEvent>

InPlaceTextEditor::InPlaceTextEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void InPlaceTextEditor::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done_ = true;
        emit Finished(false);
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        done_ = true;
        emit Finished(true);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void InPlaceTextEditor::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (!done_ && e->reason() != Qt::PopupFocusReason) {
        done_ = true;
        emit Finished(true);
    }
}
