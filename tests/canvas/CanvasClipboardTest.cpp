// The clipboard: one for the whole program; loops of copies and pastes never
// wait on the system clipboard, which receives the last copy (shapes and a
// picture) once control returns to the event loop.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "canvas/Canvas.h"
#include "canvas/formats/CanvasClipboard.h"
#include "canvas/formats/DocumentFile.h"

TEST(CanvasClipboard, LoopsOfCopyAndPasteLeaveTheSystemClipboardAlone)
{
    QClipboard* system = QGuiApplication::clipboard();
    QCoreApplication::processEvents();
    int systemChanges = 0;
    auto conn = QObject::connect(system, &QClipboard::dataChanged, [&] { ++systemChanges; });

    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape s = shapes.AddShape(ShapeTypes::kStar, 0, 0, 100, 100);
    s.SetFilled(true);
    s.Fill().SetColor(0x00FFFF);
    // The copy tool's pattern: select one, copy, paste, move the copy.
    for (int i = 0; i < 200; ++i) {
        s.Select();
        c.Copy();
        ASSERT_TRUE(c.Paste());
        s = c.Page().Selection().ShapeRange().Item(1);
        s.Move(10, 0);
    }
    EXPECT_EQ(shapes.Count(), 201);
    EXPECT_EQ(systemChanges, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(systemChanges, 1);
    const QMimeData* mime = system->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(QString::fromLatin1(CanvasClipboard::kMimeType)));
    EXPECT_TRUE(mime->hasImage());
    std::vector<ShapePtr> held;
    ASSERT_TRUE(DocumentFile::DecodeShapes(mime->data(QString::fromLatin1(CanvasClipboard::kMimeType)), held));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->x1, 1990.0) << "the last copy";
    const QImage picture = CanvasClipboard::Instance().Picture();
    EXPECT_FALSE(picture.isNull());
    QObject::disconnect(conn);
}

TEST(CanvasClipboard, ShapesPutOnTheSystemClipboardByAnotherProgramArePasted)
{
    Canvas here;
    here.Page().Shapes().AddLine(0, 0, 5, 5).Select();
    here.Copy();
    QCoreApplication::processEvents();

    // Another instance of the program copies an ellipse with ID 77.
    auto theirs = std::make_shared<ShapeData>();
    theirs->id = 77;
    theirs->type = ShapeTypes::kEllipse;
    theirs->x2 = theirs->y2 = 40;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(CanvasClipboard::kMimeType), DocumentFile::EncodeShapes({theirs}));
    QGuiApplication::clipboard()->setMimeData(mime);
    QCoreApplication::processEvents();

    Canvas target;
    ASSERT_TRUE(target.Paste());
    ASSERT_EQ(target.Page().Shapes().Count(), 1);
    EXPECT_EQ(target.Page().Shapes().Item(1).ID(), 77);
    EXPECT_EQ(target.Page().Shapes().Item(1).Type(), ShapeTypes::kEllipse);

    // Text on the system clipboard is not a drawing: the last shapes stay.
    QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(target.Paste());
    EXPECT_EQ(target.Page().Shapes().Count(), 2);
}
