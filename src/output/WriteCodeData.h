#pragma once
// What the chip window computes and keeps between its showings: the
// controller model, the channel tables, the version shown and the rules of
// its boxes. The window object is short-lived; this state lives in the
// session, so closing and reopening the window keeps the controllers' ways,
// parallel settings and written flags, the groups' wiring options and the
// default ways, until a new project replaces the session. Opening a project
// empties the controllers and wiring options (ClsData) and keeps DefaultWays.
//
// Encodings. Every controller is written in the encoding of its own kind: an
// 8-way (ordinary) controller in "普通控制器", every other controller in the
// full-colour version, Version1.0 or Version1.1. The version list chooses
// the full-colour version; when it shows "普通控制器" (every controller set
// to 8 ways, or chosen by hand) the full-colour controllers keep the last
// Version1.x shown since the window opened. So no setting can hand a chip a
// stream of the wrong kind. The tables kept here hold the full-colour
// streams; ordinary streams are built for the one controller being written.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "foundation/Session.h"
#include "output/ChannelStreams.h"
#include "output/ChipEncoding.h"
#include "output/ControllerAssignment.h"

struct MainDataRecord;

class WriteCodeData {
public:
    ControllerAssignment Model;
    // The streams of the full-colour version, as last built.
    ChannelTables Tables;
    ChipEncoding FullEncoding = ChipEncoding::Version11;
    // The text of the version list.
    QString VersionText;

    // Empties the controller list and the groups' wiring options.
    void ClsData() { Model.ClsData(); }

    // The opening's start: the version list back at "Version1.1".
    void ResetVersion();
    // The version chosen in the list (a text of ChipEncodingTexts).
    void ChooseVersion(const QString& text);
    // Lamp lists, play orders and frame totals brought up to date from the
    // drawing (AniModeInit with IsAll), then the streams built.
    void Reload();
    // Play orders and totals brought up to date, the full-colour streams
    // built anew.
    void BuildChannelStreams();
    // The controller tree rebuilt from the project and the kept settings.
    ControllerTree RefreshControllerTree();

    // Every controller, and every controller made later, gets n ways; with
    // 8 the version list shows "普通控制器", with any other number the
    // full-colour version again.
    void SetAllWays(int32_t n);
    // Ways of the selected controller; false when none is selected.
    bool SetSelectedWays(int32_t n);
    // "多路并联" item k (0..5) for the selected controller; false when none
    // is selected.
    bool SetSelectedParallel(int32_t item);
    // Wiring options of the selected group; false when none is selected.
    bool SetSelectedShared(bool shared);
    bool SetSelectedTubes(int32_t tubes);

    // The encoding controller i is written in.
    ChipEncoding EncodingOf(int32_t i) const;
    // The tables to write controller i from: the kept ones, or ordinary
    // streams built for it.
    ChannelTables TablesFor(int32_t i) const;

    // A typed number of ways: the number at the start of the text rounded
    // half to even, when it lies in 1..30; none otherwise.
    static std::optional<int32_t> TypedWays(const QString& text);
    // A ways item of the lists (" 6 路全彩" .. " 8 路普通") as a number.
    static int32_t ItemWays(const QString& text);
    // The items of the two ways lists and of the parallel list.
    static QStringList WaysItems();
    static QStringList ParallelItems();

    // Name of the folder that keeps the written chip images: the project's
    // file name less its last four characters ("sign.ZLQ" gives "sign"), or
    // the date when the project has no file, then "_控制器芯片文件夹".
    static QString ChipFolderName(const QString& filename, const QDate& today);
    // That folder in the projects folder (~/Documents/Lumiquad) for the
    // current project; empty when the name would leave the folder.
    static QString ChipFolder();
};

// The program-wide chip window state of the current session.
inline WriteCodeData& WriteCode()
{
    return Session::Current().Get<WriteCodeData>();
}
