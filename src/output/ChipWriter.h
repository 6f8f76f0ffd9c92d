#pragma once
// Writes the chip of one controller through the programmer: builds the
// chip image from the controller's way streams, asks the user, hands the
// image to the programmer through files in the exchange folder (the user's
// Soft folder) and polls for its answer.
//
// The exchange: "data.bin" (the image) and "config.bin" (port, chip code, 1)
// are written whole with QSaveFile, "result.bin" of an earlier run is
// deleted, and the programmer is started without arguments in the exchange
// folder. Its answer is the first byte of "result.bin", 0 for success; a file
// without a byte is not an answer yet. The writer checks every 500 ms, at
// most 1001 times, on the clock's pending call: nothing waits in a loop, and
// the window stays live. One run at a time: a write asked for during a run is
// refused, since it would replace the running one's files.
//
// Everything that can be checked before the programmer runs is checked
// first, and a refusal touches no file and leaves the written flag as it
// was: the capacity, the encoding against the controller's kind (an 8-way
// controller plays "普通控制器" streams, a full-colour one Version1.x), the
// frames a header can count, the timing tables, the programmer program and
// the exchange folder.
//
// Each image handed over is also kept in the setup's KeepFolder under its
// controller's name, for programming the chip with another tool; a copy that
// cannot be kept is reported and the run goes on.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class ControllerAssignment;
class PlayerClock;
struct ChannelTables;
struct MainDataRecord;

struct ChipWriterSetup {
    QString ExchangeFolder;    // working folder of the programmer
    QString Programmer;        // the programmer program
    QStringList TimingFolders; // where the timing tables are looked for, first wins
    uint8_t Port = 1;          // 1 COM1, 2 COM2
    // Where each image handed to the programmer is also kept, as
    // "<n>号控制器.bin" for controller n; empty keeps none.
    QString KeepFolder;
    double PollMs = 500;
    int32_t MaxChecks = 1001;
};

// The program's setup: the user's Soft folder for the exchange and the port
// file; the bridge "Programer" of the shipped Soft folder; the timing tables
// of the user's Soft folder, else the shipped ones.
ChipWriterSetup DefaultChipWriterSetup();

class ChipWriter {
public:
    ChipWriter(ControllerAssignment& model, PlayerClock& clock);

    enum class Outcome {
        Started,  // the programmer runs; Finished follows
        Stopped,  // refused with a message, or the user said No or Cancel
    };
    // Writes the chip of controller index (1..ControllerCount) from the
    // streams of t; m gives the show's frames and speed.
    Outcome WriteControllerChip(int32_t index, const MainDataRecord& m, const ChannelTables& t,
                                const ChipWriterSetup& setup);
    // A run is being waited for.
    bool Busy() const { return busy_; }

    // After the result message of a run: the caller rebuilds the tree.
    std::function<void(int32_t index, bool written)> Finished;
    // Starts program in folder without arguments and without waiting;
    // false when it could not be started. The program starts it detached
    // through QProcess.
    std::function<bool(const QString& program, const QString& folder)> StartProgram;

    static QString DataFile(const QString& folder) { return folder + QStringLiteral("/data.bin"); }
    static QString ConfigFile(const QString& folder) { return folder + QStringLiteral("/config.bin"); }
    static QString ResultFile(const QString& folder) { return folder + QStringLiteral("/result.bin"); }
    static QString KeptImageFile(const QString& folder, int32_t index)
    {
        return folder + QStringLiteral("/%1号控制器.bin").arg(index);
    }

private:
    struct Prepared;
    bool Prepare(int32_t index, const MainDataRecord& m, const ChannelTables& t, const ChipWriterSetup& s,
                 Prepared& out) const;
    bool Ask(int32_t index, const Prepared& p) const;
    bool WriteExchange(const ChipWriterSetup& s, const Prepared& p) const;
    void KeepImage(int32_t index, const ChipWriterSetup& s, const Prepared& p) const;
    void Check();
    // Shows the outcome; why a write failed goes under the message.
    void Finish(bool written, const QString& why);

    ControllerAssignment& model_;
    PlayerClock& clock_;
    bool busy_ = false;
    int32_t index_ = 0;
    int32_t checks_ = 0;
    ChipWriterSetup run_;
};
