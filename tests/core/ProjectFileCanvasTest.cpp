// A real drawing document of the canvas travels through the project file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ProjectFixture.h"
#include "canvas/Canvas.h"
#include "foundation/ScriptedPrompts.h"
#include "core/zlFilesClass.h"

TEST(ProjectFileCanvas, DocumentAndRecordComeBackWithTheirIds)
{
    ScriptedPromptsGuard prompts;
    QTemporaryDir dir;
    Canvas canvas;
    // The three hooks send the project file's document save, document load and shape deletion to
    // this real canvas. They capture it by reference and are cleared at the end of the test.
    zlFilesClass::SaveDocumentHook.Set([&]() -> std::optional<QByteArray> {
        QByteArray out;
        if (!canvas.SaveDocumentBytes(out))
            return std::nullopt;
        return out;
    });
    zlFilesClass::LoadDocumentHook.Set([&](const QByteArray& b) { return canvas.LoadDocumentBytes(b); });
    zlFilesClass::DeleteAllShapesHook.Set([&] { canvas.Page().Shapes().DeleteAll(); });

    Shapes shapes = canvas.Page().Shapes();
    Shape tube = shapes.AddShape(ShapeTypes::kEllipse, 10, 20, 300, 150);
    tube.SetName(QStringLiteral("灯管"));
    Shape text = shapes.AddText(QStringLiteral("霓虹"), 400, 500);
    const int32_t tubeId = tube.ID();
    const int32_t textId = text.ID();
    QByteArray document;
    // These bytes, saved before the project file round trip, are the reference that the document
    // saved again after opening must match byte for byte.
    ASSERT_TRUE(canvas.SaveDocumentBytes(document));

    MainData() = SampleProject();
    const QString path = dir.filePath(QStringLiteral("canvas.zlq"));
    ASSERT_TRUE(Files().SaveMainFiles(path));

    // The canvas and the record are emptied before opening, so the shapes and data checked
    // afterwards can only have come from the file.
    shapes.DeleteAll();
    MakeFreshProject();
    ASSERT_TRUE(Files().OpenMainFiles(path));
    EXPECT_TRUE(prompts->calls.empty());
    EXPECT_EQ(MainData(), SampleProject());
    ASSERT_EQ(canvas.Page().Shapes().Count(), 2);
    // The shapes are looked up by the IDs taken before saving, so the load must keep each shape's
    // ID and not only the count and the name.
    EXPECT_EQ(canvas.Page().Shapes().ItemByID(tubeId).Name(), QStringLiteral("灯管"));
    EXPECT_TRUE(canvas.Page().Shapes().ItemByID(textId).IsValid());
    QByteArray again;
    ASSERT_TRUE(canvas.SaveDocumentBytes(again));
    EXPECT_EQ(again, document);

    zlFilesClass::SaveDocumentHook.Clear();
    zlFilesClass::LoadDocumentHook.Clear();
    zlFilesClass::DeleteAllShapesHook.Clear();
}
