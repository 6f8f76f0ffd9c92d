#pragma once
// The clipboard of the drawing, one for the whole program (a copy on one
// canvas pastes on any other). Shapes are kept in an internal buffer; the
// system clipboard receives them under a private MIME type, with a PNG
// picture of them, once control returns to the event loop, so that loops
// that copy and paste hundreds of shapes never wait on the system
// clipboard. A paste takes the system clipboard's shapes only when another
// program put drawing shapes there after our last copy.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <vector>

#include "canvas/model/ShapeData.h"

class CanvasClipboard : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/x-lumiquad-shapes";
    static CanvasClipboard& Instance();

    void Put(std::vector<ShapePtr> shapes);
    // Deep copies of the shapes to paste (empty when there are none).
    std::vector<ShapePtr> Get();
    bool IsEmpty() const { return shapes_.empty(); }
    // A picture of the shapes last put (transparent around them).
    QImage Picture() const;
    // Hands the shapes to the system clipboard now (normally done later
    // from the event loop).
    void FlushToSystem();

private:
    CanvasClipboard();
    void OnSystemChanged();

    std::vector<ShapePtr> shapes_;
    bool pending_ = false;
    bool flushQueued_ = false;
    bool settingSystem_ = false;
    bool systemChanged_ = false;
    QByteArray lastBytes_;
};
