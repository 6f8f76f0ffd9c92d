#pragma once
// What the canvas's style dialogs share: the form in a grid above a preview
// and the OK / Cancel buttons, the selection they work on, and OK, which
// gives the dialog's settings to every selected shape as one undo step.
#include <QDialog>
#include <QPointer>

#include "canvas/model/ShapeData.h"
#include "canvas/ShapeRange.h"

class Canvas;
class QDialogButtonBox;
class QGridLayout;
class QLabel;

class CanvasStyleDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewWidth = 240;
    static constexpr int kPreviewHeight = 90;

    CanvasStyleDialog(Canvas* canvas, const QString& title, QWidget* parent);

    // Gives the settings to the selection (one undo step) and closes.
    void accept() override;

protected:
    // The selected shapes, and the first one's data (empty when none).
    ShapeRange Range() const;
    const ShapeData* First() const;
    QGridLayout* Form() const { return form_; }
    // Adds a label and a control as the next row of the form.
    void AddRow(const QString& label, QWidget* control);
    // Gives the settings to the shapes (the undo step is open).
    virtual void Apply(const ShapeRange& range) = 0;
    // The preview's picture; a null image hides the preview.
    virtual QImage Preview(QSize size) const { return {}; }
    // Paints the preview again (call after every change of a control).
    void UpdatePreview();
    Canvas* GetCanvas() const { return canvas_; }

private:
    QPointer<Canvas> canvas_;
    QGridLayout* form_ = nullptr;
    QLabel* preview_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
