/*
 * The texture fill page lists TextureLibrary's textures, the first selected shape's own texture
 * and any pictures loaded from files. textures_ holds the images in the list's row order. Chosen
 * maps the current row back to its image, both for Apply, which sets it as a texture fill, and for
 * Preview.
 */
#include "canvas/dialogs/TextureFillDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "canvas/Canvas.h"
#include "canvas/FillFormat.h"
#include "canvas/model/Picture.h"
#include "canvas/formats/PictureLoader.h"
#include "canvas/paint/StylePreview.h"
#include "canvas/model/TextureLibrary.h"
#include "foundation/Prompts.h"

namespace {
const QSize kTextureSwatch(48, 48);
}

TextureFillDialog::TextureFillDialog(Canvas* canvas, QWidget* parent)
    : CanvasStyleDialog(canvas, QStringLiteral("材质填充"), parent)
{
    LstTexture = new QListWidget(this);
    LstTexture->setObjectName(QStringLiteral("LstTexture"));
    LstTexture->setViewMode(QListView::IconMode);
    LstTexture->setIconSize(kTextureSwatch);
    // The cell is wider and taller than the swatch to leave room for the name under each icon.
    LstTexture->setGridSize(kTextureSwatch + QSize(20, 26));
    LstTexture->setMovement(QListView::Static);
    LstTexture->setResizeMode(QListView::Adjust);
    // Four 68-pixel cells across and two 74-pixel cells down, plus 12, give 284 by 160.
    LstTexture->setFixedSize(4 * (kTextureSwatch.width() + 20) + 12, 2 * (kTextureSwatch.height() + 26) + 12);
    Form()->addWidget(LstTexture, 0, 0, 1, 2);
    CmdLoad = new QPushButton(QStringLiteral("从文件载入..."), this);
    CmdLoad->setObjectName(QStringLiteral("CmdLoad"));
    Form()->addWidget(CmdLoad, 1, 0, 1, 2, Qt::AlignLeft);
    // AddTexture selects each item it adds, so after this loop the last library texture is current
    // until the code below picks a row.
    for (int i = 0; i < TextureLibrary::Count(); ++i)
        AddTexture(TextureLibrary::Texture(i), TextureLibrary::Name(i));
    // The texture the first shape has, when it has one of its own.
    const ShapeData* s = First();
    if (s && s->fill.fillType == ShapeTypes::kFillTexture && !s->fill.picture.isNull()) {
        bool known = false;
        for (size_t i = 0; i < textures_.size(); ++i)
            if (textures_[i] == s->fill.picture.Image()) {
                LstTexture->setCurrentRow(static_cast<int>(i));
                known = true;
            }
        if (!known)
            AddTexture(s->fill.picture.Image(), QStringLiteral("当前"));
    } else {
        LstTexture->setCurrentRow(0);
    }
    connect(LstTexture, &QListWidget::currentRowChanged, this, &TextureFillDialog::UpdatePreview);
    connect(CmdLoad, &QPushButton::clicked, this, &TextureFillDialog::Load);
    UpdatePreview();
}

void TextureFillDialog::AddTexture(const QImage& texture, const QString& name)
{
    if (texture.isNull())
        return;
    // This is the only place textures_ and the list grow, and null images are rejected before
    // either. So list row i is always textures_[i].
    textures_.push_back(texture);
    auto* item = new QListWidgetItem(
        QIcon(QPixmap::fromImage(texture.scaled(kTextureSwatch, Qt::KeepAspectRatio, Qt::SmoothTransformation))), name);
    LstTexture->addItem(item);
    LstTexture->setCurrentItem(item);
}

void TextureFillDialog::Load()
{
    Prompts::FileRequest req;
    req.mode = Prompts::FileRequest::Mode::Open;
    req.title = QStringLiteral("载入材质");
    req.filters = {QStringLiteral("图片文件 (*.bmp *.jpg *.jpeg *.gif *.png *.wmf *.emf)"),
                   QStringLiteral("所有文件 (*.*)")};
    req.fileMustExist = true;
    req.owner = this;
    const Prompts::FileAnswer a = Prompts::Current().File(req);
    // A cancelled prompt, or one that returns no file, adds nothing.
    if (!a.accepted || a.files.isEmpty())
        return;
    Picture pic;
    if (!PictureLoader::LoadOrReport(a.files.front(), pic))
        return;
    // The item is named after the file without its last extension, so "brick.old.png" gives
    // "brick.old".
    AddTexture(pic.Image(), QFileInfo(a.files.front()).completeBaseName());
}

QImage TextureFillDialog::Chosen() const
{
    const int row = LstTexture->currentRow();
    // No selection (-1), or a row past the end of textures_, gives a null image.
    if (row < 0 || static_cast<size_t>(row) >= textures_.size())
        return {};
    return textures_[static_cast<size_t>(row)];
}

void TextureFillDialog::Apply(const ShapeRange& range)
{
    const QImage t = Chosen();
    // With no texture chosen, the shapes are left unchanged.
    if (t.isNull())
        return;
    const FillFormat f = range.Fill();
    f.SetPicture(t);
    f.SetFillType(ShapeTypes::kFillTexture);
    range.SetFilled(true);
}

QImage TextureFillDialog::Preview(QSize size) const
{
    ShapeData s;
    s.filled = true;
    s.lineVisible = false;
    s.fill.fillType = ShapeTypes::kFillTexture;
    s.fill.picture = StoredPicture(Chosen());
    return StylePreview::Box(s, size, QColor(255, 255, 255));
}
