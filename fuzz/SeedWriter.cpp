// Writes the seed corpus of every fuzz target into fuzz/corpus/<name>/: small
// files of each format as the program itself writes them; and into
// fuzz/regressions/<name>/ the inputs that once held the program (made the
// same way, so they follow the formats). Run it again when a format changes:
//   build-asan/fuzz/lq_fuzz_seeds fuzz
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "FuzzEnvironment.h"
#include "HugePenEmf.h"
#include "MetafileSamples.h"
#include "canvas/Canvas.h"
#include "canvas/formats/DocumentFile.h"
#include "canvas/formats/EmfWriter.h"
#include "clipeditor/ClipFile.h"
#include "clipeditor/TemplateFile.h"
#include "core/AniRecord.h"
#include "core/AniStyleRecord.h"
#include "core/ProjectFile.h"
#include "core/ZuRecord.h"
#include "foundation/RecordWriter.h"
#include "output/SelfPlayFile.h"
#include "player/PlayData.h"

namespace {

// The folder given on the command line; Put resolves every seed path against it, so main must set
// it before the first Put.
QDir root;

void Put(const char* target, const char* file, const QByteArray& bytes, const char* kind = "corpus")
{
    const QString dir = QStringLiteral("%1/%2").arg(QLatin1String(kind), QLatin1String(target));
    root.mkpath(dir);
    QFile f(root.filePath(QStringLiteral("%1/%2").arg(dir, QLatin1String(file))));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// Encodes one value the way a record field is written, giving the bytes that a reader of that
// single field takes.
template <class T>
QByteArray Field(const T& value)
{
    RecordWriter w;
    WriteField(w, value);
    return w.ToByteArray();
}

// A self-playing show file of the play data and flows given, with music
// "abc" of type "wav" when music is set.
QByteArray SelfPlay(const PlayDataRecord& play, const FlowTable& flows, bool music)
{
    // The directory and both files in it are removed when this returns, so the show file is read
    // back into memory first.
    QTemporaryDir dir;
    const QString tune = dir.filePath(QStringLiteral("tune.wav"));
    QFile t(tune);
    // Three bytes are enough for the music file here; without music the tune file is never
    // created.
    if (music && (!t.open(QIODevice::WriteOnly) || t.write("abc") != 3)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(tune));
        std::exit(1);
    }
    t.close();
    const QString out = dir.filePath(QStringLiteral("show.EXE"));
    QString why;
    // The two-line shell script is written as the program part; with music, the tune is described
    // by CheckSelfPlayMusic, and without it by an empty SelfPlayMusic.
    if (!WriteSelfPlayFile(out, QByteArray("#!/bin/sh\nexit 0\n"), play, flows,
                           music ? CheckSelfPlayMusic(tune) : SelfPlayMusic{}, &why)) {
        std::fprintf(stderr, "cannot write a self-playing file: %s\n", qPrintable(why));
        std::exit(1);
    }
    QFile f(out);
    // An unreadable result gives an empty array, which Put then writes as an empty seed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page with a rectangle, an ellipse, a line, a polyline and a text.
QByteArray Drawing(Canvas& c)
{
    // The canvas is taken by reference so that main can encode the same shapes again for the
    // clipboard target.
    Shapes s = c.Page().Shapes();
    s.AddShape(1, 10, 10, 60, 40);
    s.AddShape(3, 70, 10, 120, 40);
    s.AddLine(10, 50, 120, 80);
    const double xs[] = {10, 40, 70}, ys[] = {90, 120, 90};
    s.AddFreeform(2, xs, ys, true);
    s.AddText(QStringLiteral("灯 A"), 20, 130);
    QByteArray bytes;
    c.SaveDocumentBytes(bytes);
    return bytes;
}

QByteArray Emf(bool text)
{
    EmfWriter w(QRect(0, 0, 300, 150), QRect(0, 0, 3000, 1500), QSize(1000, 1000), QSize(100, 100),
                QStringLiteral("seed"));
    w.SelectObject(w.CreateSolidBrush(0x0000FF));
    w.SelectObject(w.CreatePen(0, 3, 0x00FF00));
    // The polygon covers the whole 300 x 150 bounds and is drawn with the brush and pen selected
    // just before it.
    const QPoint pts[] = {{0, 0}, {300, 0}, {300, 150}, {0, 150}};
    w.Polygon(pts);
    const QPoint line[] = {{10, 10}, {200, 120}, {280, 20}};
    w.Polyline(line);
    // With text set, a closed one-segment path is added and then stroked and filled; that variant
    // is saved as path.emf.
    if (text) {
        w.BeginPath();
        w.MoveTo({20, 20});
        w.LineTo({100, 100});
        w.CloseFigure();
        w.EndPath();
        w.StrokeAndFillPath();
    }
    return w.Finish();
}

// A drawing of eight pictures of 3,000 x 2,000 pixels (24 MB each decoded) in
// a file of a few kilobytes: opened and painted, it decodes each picture at
// the size it is shown only.
QByteArray LargePictures()
{
    Canvas c;
    // Pictures sit at x = 10, 310, ..., 2110, each shown at 280 x 180; the colours stay in range,
    // e.g. red 30 + 7 x 20 = 170 and blue 7 x 30 = 210 for the last one.
    for (int i = 0; i < 8; ++i) {
        QImage img(3000, 2000, QImage::Format_RGB32);
        img.fill(QColor(30 + i * 20, 120, 200));
        QPainter(&img).fillRect(300, 200, 2400, 1600, QColor(240, 180, i * 30));
        c.Page().Shapes().AddPicture(img, 10 + i * 300, 10, 280, 180);
    }
    QByteArray bytes;
    c.SaveDocumentBytes(bytes);
    return bytes;
}

// A 12 x 8 picture with a yellow block, saved through Qt's image writer for the format name given.
QByteArray Image(const char* format)
{
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QPainter(&img).fillRect(2, 2, 5, 3, Qt::yellow);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    // The temporary home and the offscreen platform must be set before the application object is
    // made.
    PrepareFuzzHome();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumiquad"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: lq_fuzz_seeds <fuzz folder>\n");
        return 2;
    }
    root = QDir(QString::fromLocal8Bit(argv[1]));

    Canvas canvas;
    const QByteArray drawing = Drawing(canvas);
    Put("document", "page.bin", drawing);
    Put("document_paint", "page.bin", drawing);
    // The large-picture drawing goes under regressions, not corpus, and only for the paint target.
    Put("document_paint", "large-pictures.bin", LargePictures(), "regressions");
    // The shapes come from the canvas that Drawing filled, so this seed holds the same drawing as
    // page.bin.
    Put("clipboard_shapes", "shapes.bin", DocumentFile::EncodeShapes(canvas.Document().Shapes()));

    MainDataRecord project;
    RecordWriter pw;
    // A default project record is encoded together with the drawing's bytes.
    ProjectFile::Encode(pw, drawing, project);
    Put("project_file", "fresh.zlq", pw.ToByteArray());

    PlayDataRecord play;
    play.Magic = QByteArray(PlayDataRecord::kMagic);
    play.Width = 2;
    play.Height = 1;
    play.TotalZhen = 1;
    Put("play_data", "small.bin", EncodePlayData(play));

    FlowTable flows = FlowTable::Blank();
    // Grows the blank table so that it holds item 1, which gets one path of one point.
    flows.Items.ReDimPreserve(0, 1);
    flows.Items(1).Zu = 5;
    flows.Items(1).FlowType = 1;
    flows.Items(1).Speed = 1;
    flows.Items(1).LampWidth = 1;
    flows.Items(1).Ways = 2;
    flows.Items(1).Paths.ReDim(0, 1);
    flows.Items(1).Paths(1).Points.ReDim(0, 1);
    flows.Items(1).Paths(1).Points(1) = FlowPoint{1.0f, 0.5f};
    const QByteArray plain = SelfPlay(play, FlowTable::Blank(), false);
    Put("self_play_file", "plain.EXE", plain);
    const QByteArray full = SelfPlay(play, flows, true);
    Put("self_play_file", "music-and-flow.EXE", full);
    // The same bytes as the full file, less its last two.
    Put("self_play_file", "truncated.EXE", full.left(full.size() - 2));
    QByteArray longL1 = plain;
    const int32_t past = 1 << 20;
    // Overwrites the four bytes at kL1At with 1,048,576, in the host's byte order.
    std::memcpy(longL1.data() + SelfPlayLayout::kL1At, &past, 4);
    Put("self_play_file", "l1-past-end.EXE", longL1);

    AniStyleRecord style;
    Put("preset_style", "style.sty", Field(style));

    AniRecord segment;
    segment.Name = QByteArray("\xC1\xF7\xCB\xAE", 4);
    segment.ZhenCount = 3;
    // Two lamps of three frames each; the colour is l x 0x10000 + f, so lamp 2 frame 3 holds
    // 0x20003.
    segment.Frames.ReDim(0, 2);
    for (int l = 1; l <= 2; ++l) {
        segment.Frames(l).Colors.ReDim(0, 3);
        for (int f = 1; f <= 3; ++f)
            segment.Frames(l).Colors(f) = l * 0x10000 + f;
    }
    Put("segment_clipboard", "segment.bin", Field(segment));
    // A group of two lamps and two segments, as "复制组" writes it.
    ZuRecord group;
    group.Name = QByteArray("\xB5\xDA\xB6\xFE\xD7\xE9", 6);
    group.AniRecords.ReDim(0, 2);
    for (int s = 1; s <= 2; ++s) {
        AniRecord& a = group.AniRecords(s);
        a.AniPos = s;
        // Segment 1 gets 3 frames and segment 2 gets 2, which adds up to the group total of 5 set
        // below.
        a.ZhenCount = 4 - s;
        a.InUse = -1;
        a.RGBInPhase = -1;
        a.Para[0].AniType = 5 - s;
        a.Frames.ReDim(0, 2);
        for (int l = 1; l <= 2; ++l) {
            a.Frames(l).Colors.ReDim(0, a.ZhenCount);
            for (int f = 1; f <= a.ZhenCount; ++f)
                a.Frames(l).Colors(f) = (f * 40 + (l - 1) * 7) & 0xFF;
        }
    }
    group.LampNumbers.ReDim(0, 2);
    group.LampIds.ReDim(0, 2);
    group.PlayOrder.ReDim(0, 2);
    for (int l = 1; l <= 2; ++l) {
        group.LampNumbers(l) = l;
        group.LampIds(l).Ids.ReDim(0, 1);
        group.LampIds(l).Ids(1) = 10 + l;
        group.PlayOrder(l) = l;
    }
    group.Enabled = -1;
    group.ZuTotalZhen = 5;
    Put("group_copy", "two-segments.bin", Field(group));
    // A lamp without colours takes the frame count for the lamps a paste
    // adds: 53,000,000 frames of 4-byte colours pasted into four lamps.
    AniRecord huge = segment;
    // At 4 bytes a colour, each lamp filled to this count takes 212,000,000 bytes.
    huge.ZhenCount = 53'000'000;
    // Emptying lamp 2's colours makes it the lamp without colours that the comment above
    // describes.
    huge.Frames(2).Colors = DynArray<int32_t>();
    Put("segment_clipboard", "huge-frame-count.bin", Field(huge), "regressions");

    RecordWriter rw;
    // Eleven entries: the first two hold the same path and the rest are empty.
    for (int i = 0; i < 11; ++i)
        WriteField(rw, i < 2 ? QByteArray("/home/sign/Documents/Lumiquad/shop.zlq") : QByteArray());
    Put("recent_files", "list.dat", rw.ToByteArray());

    // A clip of 2 lamps x 3 frames, plane 0 as loaded, and a three-cell
    // template named in code page 936.
    DynArray<ClipPlane> clip;
    clip.ReDim(0, 3);
    for (int p = 0; p <= 3; ++p) {
        clip(p).Levels.ReDim(0, 2, 0, 3);
        for (int f = 0; f <= 3; ++f)
            for (int l = 0; l <= 2; ++l)
                clip(p).Levels(l, f) = static_cast<uint8_t>(p * 16 + f * 3 + l);
    }
    clip(0).UndoFrame = 1;
    Put("clip_file", "small.zlc", ClipFile::Encode(clip));
    TemplateRecord strip;
    strip.Name = QByteArray("\xC1\xF7\xCB\xAE", 4);
    strip.CellCount = 3;
    strip.Cells.ReDim(0, 3);
    // Each Color is R + 256 x G + 65536 x B, as the template benchmark builds it: 255 gives
    // 0x0000FF, 255 x 256 gives 0x00FF00, and 255 x 65536 gives 0xFF0000.
    strip.Cells(1) = {255, 0, 0, 0x0000FF};
    strip.Cells(2) = {0, 255, 0, 0x00FF00};
    strip.Cells(3) = {0, 0, 255, 0xFF0000};
    Put("template_file", "strip.zlp", TemplateFile::Encode(strip));

    Put("metafile", "polygon.emf", Emf(false));
    Put("metafile", "path.emf", Emf(true));
    Put("picture", "small.png", Image("PNG"));
    Put("picture", "small.bmp", Image("BMP"));
    Put("picture", "small.jpg", Image("JPG"));
    // The polygon metafile also seeds the picture target.
    Put("picture", "polygon.emf", Emf(false));
    Put("metafile", "text-only.wmf", MetafileSamples::WmfTextOnly());
    Put("metafile", "dual-without-drawing.emf", MetafileSamples::EmfWith({MetafileSamples::EmfPlusHeader(1)}));
    // The huge-pen metafile is a regression input twice, once for the metafile target and once for
    // the picture target.
    Put("metafile", "huge-pen.emf", HugePenEmf(300), "regressions");
    Put("metafile", "wide-pen-zigzag.emf", WidePenZigzagEmf(288, 10), "regressions");
    Put("picture", "huge-pen.emf", HugePenEmf(300), "regressions");
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
