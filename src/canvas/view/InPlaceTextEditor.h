#pragma once
// The editor laid over a text shape while its text is edited in place:
// Enter starts a new line, Ctrl+Enter or leaving the editor keeps the text,
// Esc drops the change.
#include <QPlainTextEdit>

class InPlaceTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit InPlaceTextEditor(QWidget* parent = nullptr);

signals:
    // keep: the text typed is to be kept.
    void Finished(bool keep);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool done_ = false;
};
