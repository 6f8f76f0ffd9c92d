#include "upgrade/OldMainData.h"

#include <QFile>
#include <algorithm>
#include <exception>

#include "upgrade/OldArrayReader.h"

namespace {

// The element-ID lists per group and number, which the conversion drops:
// read past whatever their dimensions and bounds, each list with its own
// descriptor, without keeping them.
void SkipZuHaoIds(RecordReader& r)
{
    const ArrayDescriptor lists = r.Descriptor(ArrayLimits{}, RecordSize<IdList>::min);
    ArrayLimits one;
    one.maxDims = 1;
    for (int64_t i = 0; i < lists.Elements(); ++i) {
        const ArrayDescriptor ids = r.Descriptor(one, RecordSize<int32_t>::min);
        r.Skip(static_cast<size_t>(ids.Elements()) * RecordSize<int32_t>::min);
    }
}

} // namespace

void ReadField(RecordReader& r, OldMainData& m)
{
    OldMainData fresh;
    ReadOldArray(r, fresh.Groups, OldArrayLimits(true), RecordSize<OldZuRecord>::min,
                 [](RecordReader& in, OldZuRecord& g, int64_t zu) { ReadOldField(in, g, zu >= 1); });
    ReadField(r, fresh.IdTable, OldArrayLimits(true));
    SkipZuHaoIds(r);
    fresh.SpeedIndex = r.I32();
    fresh.Spare = r.I32();
    fresh.CarriedValue = r.I32();
    fresh.MaxZuCount = r.I32();
    fresh.MaxHaoCount = r.I32();
    fresh.TotalZhen = r.I32();
    m = std::move(fresh);
}

QString OldMainData::SideFilePath(const QString& path)
{
    return path.left(std::max<qsizetype>(0, path.size() - 4)) + QStringLiteral(".dat");
}

OldMainData OldMainData::Decode(const uint8_t* bytes, size_t size)
{
    RecordReader r(bytes, size);
    OldMainData m;
    ReadField(r, m);
    return m;
}

bool OldMainData::ReadFile(const QString& path, OldMainData& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    try {
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
        out = Decode(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
        return true;
    } catch (const std::exception&) {
        // A damaged side file (RecordError) or one too large for memory.
        return false;
    }
}
