#pragma once
// "材质填充": a texture tiled over the selected shapes: one of the
// program's textures, or a picture file (loaded as the picture commands
// load pictures).
#include <QImage>
#include <vector>

#include "canvas/dialogs/CanvasStyleDialog.h"

class QListWidget;
class QPushButton;

class TextureFillDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit TextureFillDialog(Canvas* canvas, QWidget* parent = nullptr);

    QListWidget* LstTexture = nullptr;
    QPushButton* CmdLoad = nullptr;  // "从文件载入..."

    // Adds a texture to the list and selects it (what CmdLoad does with the
    // picture it loaded).
    void AddTexture(const QImage& texture, const QString& name);

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;

private:
    void Load();
    QImage Chosen() const;
    std::vector<QImage> textures_;
};
