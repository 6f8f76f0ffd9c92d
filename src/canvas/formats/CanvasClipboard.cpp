/*
 * A shape clipboard shared by the whole program. Put stores shapes and queues one FlushToSystem
 * call on the event loop. Get returns deep copies, first taking the system clipboard's shapes when
 * another writer changed it after our last write. A few flags and the last encoded bytes keep the
 * two sides from overwriting each other.
 */
#include "canvas/formats/CanvasClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <algorithm>

#include "canvas/model/CanvasUnits.h"
#include "canvas/formats/DocumentFile.h"
#include "canvas/model/ShapeGeometry.h"
#include "canvas/paint/ShapePainter.h"

namespace {

QClipboard* SystemClipboard()
{
    // With only a core application there is no system clipboard, and shapes stay in the internal
    // buffer.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

CanvasClipboard& CanvasClipboard::Instance()
{
    static CanvasClipboard* instance = new CanvasClipboard;  // lives as long as the program
    return *instance;
}

CanvasClipboard::CanvasClipboard()
{
    if (QClipboard* cb = SystemClipboard())
        connect(cb, &QClipboard::dataChanged, this, &CanvasClipboard::OnSystemChanged);
}

void CanvasClipboard::OnSystemChanged()
{
    // Changes made by our own setMimeData are ignored, so only other writers mark the system side
    // as newer.
    if (!settingSystem_)
        systemChanged_ = true;
}

void CanvasClipboard::Put(std::vector<ShapePtr> shapes)
{
    shapes_ = std::move(shapes);
    pending_ = true;
    // Our copy is now newer than anything seen on the system clipboard.
    systemChanged_ = false;
    // Several Puts before the event loop runs share one queued flush, which writes only the last
    // shapes.
    if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &CanvasClipboard::FlushToSystem, Qt::QueuedConnection);
    }
}

void CanvasClipboard::FlushToSystem()
{
    // The flag is cleared first, so any later Put queues a fresh flush.
    flushQueued_ = false;
    if (!pending_)
        return;
    pending_ = false;
    QClipboard* cb = SystemClipboard();
    if (!cb)
        return;
    // These bytes are kept so Get can recognise our own data coming back and skip decoding it.
    lastBytes_ = DocumentFile::EncodeShapes(shapes_);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), lastBytes_);
    const QImage pic = Picture();
    if (!pic.isNull())
        mime->setImageData(pic);
    settingSystem_ = true;
    cb->setMimeData(mime);
    settingSystem_ = false;
}

std::vector<ShapePtr> CanvasClipboard::Get()
{
    if (systemChanged_ && !pending_) {
        systemChanged_ = false;
        if (QClipboard* cb = SystemClipboard()) {
            const QMimeData* mime = cb->mimeData();
            const QString type = QString::fromLatin1(kMimeType);
            if (mime && mime->hasFormat(type)) {
                const QByteArray bytes = mime->data(type);
                std::vector<ShapePtr> theirs;
                // Bytes equal to our last write, or bytes that fail to decode, leave the buffer as
                // it is.
                if (bytes != lastBytes_ && DocumentFile::DecodeShapes(bytes, theirs)) {
                    shapes_ = std::move(theirs);
                    lastBytes_ = bytes;
                }
            }
        }
    }
    std::vector<ShapePtr> out;
    out.reserve(shapes_.size());
    for (const ShapePtr& s : shapes_)
        out.push_back(s->DeepCopy());
    return out;
}

QImage CanvasClipboard::Picture() const
{
    if (shapes_.empty())
        return {};
    QRectF bounds;
    bool first = true;
    for (const ShapePtr& s : shapes_) {
        const ShapeGeometry& g = ShapeGeometry::Of(*s);
        // Bounds grow by each shape's line margin so outlines stay inside the image. Hidden shapes
        // still count here, although they are not painted.
        const QRectF b = g.bounds.adjusted(-g.lineMargin, -g.lineMargin, g.lineMargin, g.lineMargin);
        bounds = first ? b : bounds.united(b);
        first = false;
    }
    const double side = std::max(bounds.width(), bounds.height());
    if (!(side > 0.0))
        return {};
    // At most 1024 pixels on the long side, at most 100 % zoom.
    const double k = std::min(1024.0 / side, CanvasUnits::PixelsPerMm(100.0));
    const QSize size(std::max(1, static_cast<int>(std::ceil(bounds.width() * k)) + 2),
                     std::max(1, static_cast<int>(std::ceil(bounds.height() * k)) + 2));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A one-pixel offset, together with the +2 in the size, leaves a transparent border on every
    // side.
    const QTransform t(k, 0, 0, k, -bounds.left() * k + 1.0, -bounds.top() * k + 1.0);
    for (const ShapePtr& s : shapes_)
        if (!s->hidden)
            ShapePainter::PaintShape(p, *s, t, k);
    return img;
}
