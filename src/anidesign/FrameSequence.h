#pragma once
// The frame-sequence dialogs without their windows: the group range their
// lists offer (LoadGroupRange), the blank segments "插入帧序列" gives a range
// of groups (padding to the show's length, or a ramp growing, shrinking,
// growing then shrinking, or shrinking then growing by a step per group),
// the column delete and the paste of the current segment into a range.
//
// Groups are given by typed texts whose leading number counts (" 5组" is
// group 5); a range is walked from its first to its last group, held to
// 1..120.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class zlAniDesignClass;

class FrameSequence {
public:
    // The kinds of sequence, by the first character of the kind list's text.
    static const QStringList& KindTexts();  // "| 补齐" ... "< 递减-递增"
    static constexpr int kDefaultKind = 1;  // "\ 递增"

    struct GroupRange {
        QStringList items;  // " 5组" for every group of type 0, 1 or 2 with lamps
        QString start;      // the run of the current group's type around it
        QString end;
    };
    // The group lists and the default range. When the current group has no
    // numbered elements, the first group that has becomes current.
    static GroupRange LoadGroupRange();
    static QString GroupItem(int32_t g);

    // The name of the segments a kind puts in; empty for an unknown kind.
    static QByteArray SegmentName(QChar kind);
    // The frame count each group of a..b gets, in order; groups without
    // numbered elements get none and do not advance the ramp. A count that
    // would come out negative is 0. "|" pads to the show's length.
    static std::vector<std::pair<int32_t, int32_t>> Counts(QChar kind, int32_t a, int32_t b, int32_t s);
    // Groups a..b with numbered elements that are not flow strips get empty
    // "空帧" segments until each has as many play positions as the longest.
    static void EvenOut(int32_t a, int32_t b);

    struct Request {
        QString kindText;
        QString startText;
        QString endText;
        QString stepText;
        QString topText;
        bool isAdd = true;  // append at each group's end
    };
    // OK of "插入帧序列": totals and tables brought up to date, the segment
    // counts evened out when padding or appending, one blank segment per
    // group (appended, or inserted at the typed position; a position of 0
    // or less appends), then the workspace's store raises its change.
    static void Run(const Request& r, zlAniDesignClass& workspaceStore);

    // "整列删除": the segment at position P of every group a..b is deleted;
    // flow strips are left alone (their one strip is not a column).
    static void DeleteRow(const QString& startText, const QString& endText, int32_t P);
    // "复制并粘贴到": the current segment copied through the workspace's
    // store, then pasted into every other fitting group of a..b, appended
    // (P <= 0 or beyond the group's positions) or inserted at P, replacing
    // the segment that stood there when `replace`. Nothing when the copy is
    // refused. True when the copy was made.
    static bool PasteTo(const QString& startText, const QString& endText, const QString& topText,
                        bool replace, zlAniDesignClass& workspaceStore);
};
