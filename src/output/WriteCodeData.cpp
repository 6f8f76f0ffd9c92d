/*
 * Keeps the chip window's settings and works out which encoding and tables each controller is
 * written from. Tables are built for FullEncoding and kept. TablesFor reuses them, or builds
 * ordinary tables for one controller without storing them. Each setter for the selected controller
 * or group returns false and changes nothing when the selection or the value is out of range.
 * VersionText tracks the ways: all set to 8 shows the ordinary entry, and any other count shows
 * FullEncoding again.
 */
#include "output/WriteCodeData.h"

#include "animation/zlAniDesignClass.h"
#include "core/MainData.h"
#include "core/zlFilesClass.h"
#include "foundation/Folders.h"
#include "foundation/Numeric.h"

namespace {

// The file name's extension (".ZLQ") is its last four characters.
constexpr int kExtensionChars = 4;

}  // namespace

void WriteCodeData::ResetVersion()
{
    FullEncoding = ChipEncoding::Version11;
    VersionText = ChipEncodingText(FullEncoding);
}

void WriteCodeData::ChooseVersion(const QString& text)
{
    const std::optional<ChipEncoding> e = ChipEncodingFromText(text);
    // Text that names no encoding changes neither the version text nor the encoding.
    if (!e)
        return;
    VersionText = text;
    // Choosing the ordinary entry changes only the text, so FullEncoding keeps the last
    // full-colour version for the full-colour controllers.
    if (*e != ChipEncoding::Ordinary)
        FullEncoding = *e;
}

void WriteCodeData::Reload()
{
    AniDesign().AniModeInit(true);
    BuildChannelStreams();
}

void WriteCodeData::BuildChannelStreams()
{
    AniDesign().AniModeInit(false);
    // The global-scope function builds the tables from the project; an unqualified call would
    // reach this member and recurse.
    Tables = ::BuildChannelStreams(MainData(), FullEncoding);
}

ControllerTree WriteCodeData::RefreshControllerTree()
{
    return Model.RefreshControllerTree(MainData(), Tables);
}

void WriteCodeData::SetAllWays(int32_t n)
{
    Model.DefaultWays = n;
    // Controllers are numbered from 1, so slot 0 is never touched.
    for (int32_t i = 1; i <= Model.ControllerCount; ++i)
        Model.Controllers[static_cast<size_t>(i)].Ways = n;
    // The text goes back to the full-colour version only when it showed the ordinary entry, so a
    // version chosen by hand is kept.
    if (n == kOrdinaryWays)
        VersionText = ChipEncodingText(ChipEncoding::Ordinary);
    else if (VersionText == ChipEncodingText(ChipEncoding::Ordinary))
        VersionText = ChipEncodingText(FullEncoding);
}

bool WriteCodeData::SetSelectedWays(int32_t n)
{
    const int32_t i = Model.SelectedController;
    if (i < 1 || i > Model.ControllerCount)
        return false;
    Model.Controllers[static_cast<size_t>(i)].Ways = n;
    return true;
}

bool WriteCodeData::SetSelectedParallel(int32_t item)
{
    const int32_t i = Model.SelectedController;
    if (i < 1 || i > Model.ControllerCount || item < 0 || item >= ParallelItems().size())
        return false;
    // List item k stores k + 1: item 0, no parallel, stores 1, and item 5 stores 6.
    Model.Controllers[static_cast<size_t>(i)].ParallelCount = item + 1;
    return true;
}

bool WriteCodeData::SetSelectedShared(bool shared)
{
    const int32_t zu = Model.SelectedZu;
    if (zu < 1 || zu > kMaxZu)
        return false;
    Model.GroupWirings[static_cast<size_t>(zu)].Shared = shared;
    return true;
}

bool WriteCodeData::SetSelectedTubes(int32_t tubes)
{
    const int32_t zu = Model.SelectedZu;
    // Only one or two tubes per way are accepted.
    if (zu < 1 || zu > kMaxZu || (tubes != 1 && tubes != 2))
        return false;
    Model.GroupWirings[static_cast<size_t>(zu)].TubesPerWay = tubes;
    return true;
}

ChipEncoding WriteCodeData::EncodingOf(int32_t i) const
{
    // An index outside 1..ControllerCount gets the full-colour encoding.
    if (i >= 1 && i <= Model.ControllerCount && Model.Controllers[static_cast<size_t>(i)].Ways == kOrdinaryWays)
        return ChipEncoding::Ordinary;
    return FullEncoding;
}

ChannelTables WriteCodeData::TablesFor(int32_t i) const
{
    // The kept tables are reused only when they already hold this encoding; otherwise a fresh
    // build from the project is returned and not stored.
    if (EncodingOf(i) == Tables.Encoding)
        return Tables;
    return ::BuildChannelStreams(MainData(), EncodingOf(i));
}

std::optional<int32_t> WriteCodeData::TypedWays(const QString& text)
{
    const double v = LeadingNumber(text);
    // Written as a negated test so that NaN is refused too. A leading 12.5 rounds half to even to
    // 12, 0.4 is refused, and 30.5 rounds to 30.
    if (!(v >= 0.5 && v <= kMaxWays + 0.5))
        return std::nullopt;
    const int32_t n = RoundHalfEven(v);
    if (n < 1 || n > kMaxWays)
        return std::nullopt;
    return n;
}

int32_t WriteCodeData::ItemWays(const QString& text)
{
    return LeadingInt(text);
}

QStringList WriteCodeData::WaysItems()
{
    return {QStringLiteral(" 6 路全彩"), QStringLiteral("12 路全彩"), QStringLiteral("18 路全彩"),
            QStringLiteral("24 路全彩"), QStringLiteral("30 路全彩"), QStringLiteral(" 8 路普通")};
}

QStringList WriteCodeData::ParallelItems()
{
    return {QStringLiteral("--无并联--"), QStringLiteral("  2 路并联"), QStringLiteral("  3 路并联"),
            QStringLiteral("  4 路并联"), QStringLiteral("  5 路并联"), QStringLiteral("  6 路并联")};
}

QString WriteCodeData::ChipFolderName(const QString& filename, const QDate& today)
{
    // "a.ZLQ" gives "a", while a name of four characters or fewer, the empty one included, falls
    // back to the date.
    const QString base = filename.size() > kExtensionChars ? filename.chopped(kExtensionChars)
                                                          : today.toString(QStringLiteral("yyyy-MM-dd"));
    return base + QStringLiteral("_控制器芯片文件夹");
}

QString WriteCodeData::ChipFolder()
{
    const QString projects = Folders::DocumentsDir() + QStringLiteral("/Lumiquad");
    // Empty when SafeJoin gives no path.
    return Folders::SafeJoin(projects, ChipFolderName(Files().filename, QDate::currentDate())).value_or(QString());
}
