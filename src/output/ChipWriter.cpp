/*
 * Writes one controller's chip through an external programmer program, using files in an exchange
 * folder. WriteControllerChip runs Prepare to check the controller and build the image and config
 * bytes, then Ask to confirm with the user. WriteExchange places the files, KeepImage optionally
 * saves a copy, and StartProgram launches the programmer. The clock then polls Check until a
 * result file answers or MaxChecks runs out, and Finish records Written and reports. busy_,
 * index_, checks_ and run_ carry one run across the polls, so only one write runs at a time.
 */
#include "output/ChipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "foundation/Folders.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "output/ChannelStreams.h"
#include "output/ChipImage.h"
#include "output/ControllerAssignment.h"
#include "output/ProgramerBridge.h"
#include "output/ProgrammerPort.h"
#include "player/PlayerClock.h"

namespace {


// QSaveFile writes to a temporary file; the target changes only when the caller commits, and a
// short write fails.
bool WriteWhole(const QString& path, const QByteArray& bytes, QSaveFile& f)
{
    f.setFileName(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void Refuse(const QString& text)
{
    MsgBox(text, Prompts::Ok, Prompts::Icon::Warning);
}

}  // namespace

// The bytes built for one write: the image, the programmer config, and whether the 2 Mbit chip is
// used.
struct ChipWriter::Prepared {
    QByteArray Image;
    QByteArray Config;
    bool TwoMbit = false;
};

ChipWriterSetup DefaultChipWriterSetup()
{
    ChipWriterSetup s;
    s.ExchangeFolder = ProgrammerFolder();
    const QString shipped = Folders::ShippedFolder(Folders::ProgrammerFolderName());
    s.Programmer = shipped.isEmpty() ? QString() : shipped + QStringLiteral("/Programer");
    // The exchange folder is searched first, so timing tables there take precedence over the
    // shipped ones.
    s.TimingFolders = {s.ExchangeFolder, shipped};
    s.Port = ReadProgrammerPort(s.ExchangeFolder);
    return s;
}

ChipWriter::ChipWriter(ControllerAssignment& model, PlayerClock& clock) : model_(model), clock_(clock)
{
    // Replaceable launch hook; the default starts the program detached in the exchange folder and
    // reports whether it started.
    StartProgram = [](const QString& program, const QString& folder) {
        return QProcess::startDetached(program, {}, folder);
    };
}

bool ChipWriter::Prepare(int32_t index, const MainDataRecord& m, const ChannelTables& t, const ChipWriterSetup& s,
                         Prepared& out) const
{
    const ControllerRecord& c = model_.Controllers[static_cast<size_t>(index)];
    const bool ordinary = c.Ways == kOrdinaryWays;
    if (!ordinary && c.ChipClass >= ControllerAssignment::kClassTooLarge) {
        Refuse(QStringLiteral("芯片容量超限,请减少动画帧数!"));
        return false;
    }
    // An 8-way controller needs ordinary encoding, and every other controller needs a different
    // one.
    if (ordinary != (t.Encoding == ChipEncoding::Ordinary)) {
        Refuse(ordinary ? QStringLiteral("8路普通控制器只能使用\"普通控制器\"版本的数据,请重新选择控制器版本!")
                        : QStringLiteral("全彩控制器不能使用\"普通控制器\"版本的数据,请重新选择控制器版本!"));
        return false;
    }
    const WayStreams streams = model_.StreamsOf(index, t);
    bool any = false;
    for (size_t w = 0; w < streams.size(); ++w) {
        // WayList is indexed from 1. Each way with a group must have a stream, and at least one
        // way must be in use.
        const bool used = c.WayList[w + 1].Zu != 0;
        if (used && !streams[w]) {
            Refuse(QStringLiteral("控制器的数据不完整,请重新打开写入窗口!"));
            return false;
        }
        any = any || used;
    }
    if (!any) {
        Refuse(QStringLiteral("%1号控制器没有要写入的数据!").arg(index));
        return false;
    }
    // The ordinary image needs no timing tables, and TwoMbit stays false, so it always gets the 1
    // Mbit chip code.
    if (ordinary) {
        out.Image = BuildOrdinaryChipImage(streams);
    } else {
        QString missing;
        const std::optional<TimingTables> tables = LoadTimingTables(s.TimingFolders, &missing);
        if (!tables) {
            Refuse(QStringLiteral("缺少芯片时序表文件%1,无法写入芯片!").arg(missing));
            return false;
        }
        const ChipImageResult r = BuildChipImage(streams, ChipImageInput{m.TotalZhen, m.SpeedIndex, c.Ways, *tables});
        if (!r.Ok()) {
            Refuse(r.Error);
            return false;
        }
        out.Image = r.Image;
        out.TwoMbit = c.ChipClass == ControllerAssignment::kClass2Mbit;
    }
    out.Config = ProgrammerConfig(s.Port, out.TwoMbit ? kChipCode2Mbit : kChipCode1Mbit);
    // The programmer and folder are checked only after the image is built, so content errors are
    // reported first.
    if (s.Programmer.isEmpty() || !QFileInfo(s.Programmer).isExecutable()) {
        Refuse(QStringLiteral("找不到编程器程序Programer,无法写入芯片!"));
        return false;
    }
    const QFileInfo folder(s.ExchangeFolder);
    if (s.ExchangeFolder.isEmpty() || !folder.isDir() || !folder.isWritable()) {
        Refuse(QStringLiteral("编程器文件夹无法写入,无法写入芯片!"));
        return false;
    }
    return true;
}

bool ChipWriter::Ask(int32_t index, const Prepared& p) const
{
    // A controller written before needs confirmation to rewrite; then the user is told which chip
    // to insert.
    if (model_.Controllers[static_cast<size_t>(index)].Written
        && MsgBox(QStringLiteral("%1号控制器芯片曾经写入,是否重新写入?").arg(index), Prompts::Yes | Prompts::No,
                  Prompts::Icon::Question)
               != Prompts::Yes)
        return false;
    const QString chip = p.TwoMbit ? QStringLiteral("(W29C020)") : QStringLiteral("(W29C011A)");
    return MsgBox(QStringLiteral("请将%1号控制器芯片%2插入编程器。").arg(index).arg(chip),
                  Prompts::Ok | Prompts::Cancel)
        == Prompts::Ok;
}

bool ChipWriter::WriteExchange(const ChipWriterSetup& s, const Prepared& p) const
{
    // Both files are written aside first; the old answer goes, then both
    // replace the old ones.
    QSaveFile data, config;
    if (!WriteWhole(DataFile(s.ExchangeFolder), p.Image, data)
        || !WriteWhole(ConfigFile(s.ExchangeFolder), p.Config, config))
        return false;
    const QString result = ResultFile(s.ExchangeFolder);
    // The old result file must be gone before anything is committed, or Check could read a stale
    // answer as this run's.
    DeleteFiles(result);
    if (QFileInfo::exists(result))
        return false;
    if (!data.commit())
        return false;
    // A failed config commit removes the new data file, so the folder never pairs new data with an
    // old config.
    if (!config.commit()) {
        DeleteFiles(DataFile(s.ExchangeFolder));
        return false;
    }
    return true;
}

ChipWriter::Outcome ChipWriter::WriteControllerChip(int32_t index, const MainDataRecord& m, const ChannelTables& t,
                                                    const ChipWriterSetup& setup)
{
    // A second write is refused while a run is being polled.
    if (busy_) {
        Refuse(QStringLiteral("编程器正在写入%1号控制器芯片,请等待写入结束!").arg(index_));
        return Outcome::Stopped;
    }
    if (index < 1 || index > model_.ControllerCount)
        return Outcome::Stopped;
    Prepared p;
    if (!Prepare(index, m, t, setup, p) || !Ask(index, p))
        return Outcome::Stopped;
    if (!WriteExchange(setup, p)) {
        Refuse(QStringLiteral("编程器数据文件无法写入,无法写入芯片!"));
        return Outcome::Stopped;
    }
    // A failure to keep the image only warns; the write goes on.
    KeepImage(index, setup, p);
    if (!StartProgram || !StartProgram(setup.Programmer, setup.ExchangeFolder)) {
        Refuse(QStringLiteral("编程器程序无法启动,无法写入芯片!"));
        return Outcome::Stopped;
    }
    busy_ = true;
    index_ = index;
    checks_ = 0;
    // run_ copies the setup, so later polls use the same folder, interval and limit.
    run_ = setup;
    clock_.CallAfter(run_.PollMs, [this] { Check(); });
    return Outcome::Started;
}

void ChipWriter::KeepImage(int32_t index, const ChipWriterSetup& s, const Prepared& p) const
{
    if (s.KeepFolder.isEmpty())
        return;
    QSaveFile f;
    if (!QDir().mkpath(s.KeepFolder) || !WriteWhole(KeptImageFile(s.KeepFolder, index), p.Image, f) || !f.commit())
        Refuse(QStringLiteral("芯片文件无法保存到%1!").arg(QDir::toNativeSeparators(s.KeepFolder)));
}

void ChipWriter::Check()
{
    ++checks_;
    QFile f(ResultFile(run_.ExchangeFolder));
    // Until the programmer writes a result, the open fails and polling continues.
    if (f.open(QIODevice::ReadOnly)) {
        // The answer byte and the reason our bridge puts after it, bounded.
        const BridgeResult r = ReadBridgeResult(f.read(1 + kMaxResultReason * 4));
        if (r.Answer) {
            Finish(*r.Answer == kResultWritten, r.Why);
            return;
        }
    }
    if (checks_ >= run_.MaxChecks) {
        // For example, 60 checks at 500 ms give 30 seconds.
        const int32_t seconds = RoundHalfEven(checks_ * run_.PollMs / 1000.0);
        Finish(false, QStringLiteral("no answer from the programmer in %1 s").arg(seconds));
        return;
    }
    clock_.CallAfter(run_.PollMs, [this] { Check(); });
}

void ChipWriter::Finish(bool written, const QString& why)
{
    // busy_ is cleared before Finished runs, so the callback may start another write.
    busy_ = false;
    const int32_t index = index_;
    // The index is checked again in case the controller list shrank during the run.
    if (index >= 1 && index <= model_.ControllerCount)
        model_.Controllers[static_cast<size_t>(index)].Written = written;
    QString text = QString::number(index)
        + (written ? QStringLiteral("号控制器已成功写入!") : QStringLiteral("号控制器写入失败!"));
    // Why it failed, on the lines below.
    if (!written && !why.isEmpty())
        text += QLatin1Char('\n') + why;
    MsgBox(text, Prompts::Ok, Prompts::Icon::None, kTitle2003());
    if (Finished)
        Finished(index, written);
}
