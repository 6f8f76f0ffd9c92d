/*
 * Saves and loads the play data as a file holding only the record's bytes. Writing streams the
 * encoded pieces into a save file that replaces the old file only on commit. Reading maps the
 * file, or copies it when mapping fails, and decodes it into a fresh record. That record is handed
 * over only when it ends exactly at the file's end. The Save and Load forms show a warning with
 * the path and the reason when the quiet forms fail.
 */
#include "player/PlayDataFile.h"

#include "foundation/Prompts.h"
#include "foundation/RecordError.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <new>

#include <sys/mman.h>

bool WritePlayDataFile(const QString& path, const PlayDataRecord& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool written = false;
    try {
        // Each piece is written as it is encoded; a short write makes the sink return false, which
        // stops encoding.
        written = EncodePlayData(data, [&file](const uint8_t* bytes, size_t n) {
            return file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(n))
                == static_cast<qint64>(n);
        });
    } catch (const RecordError& e) {
        // Cancelling leaves the old file as it was when encoding throws part way.
        file.cancelWriting();
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("内存不足");
        return false;
    }
    // A refused piece and a failed commit both report the save file's error text.
    if (!written || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool ReadPlayDataFile(const QString& path, PlayDataRecord& data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The file is read where it lies when the system maps it (every page at
    // once), else copied.
    const qint64 size = file.size();
    QByteArray copy;
    void* map = MAP_FAILED;
    const uint8_t* bytes = nullptr;
    if (size > 0) {
        // MAP_POPULATE reads every page in at once.
        map = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.handle(), 0);
        if (map != MAP_FAILED) {
            bytes = static_cast<const uint8_t*>(map);
        } else {
            copy = file.readAll();
            // A short read counts as failure even without an error from the file.
            if (file.error() != QFileDevice::NoError || copy.size() != size) {
                if (error)
                    *error = file.errorString();
                return false;
            }
            bytes = reinterpret_cast<const uint8_t*>(copy.constData());
        }
    }
    // The guard unmaps on every path out below, thrown ones included; the copy path holds
    // MAP_FAILED and unmaps nothing.
    struct Unmap {
        void* at;
        size_t size;
        ~Unmap()
        {
            if (at != MAP_FAILED)
                ::munmap(at, size);
        }
    } unmap{map, static_cast<size_t>(std::max<qint64>(size, 0))};
    try {
        RecordReader r(bytes, static_cast<size_t>(std::max<qint64>(size, 0)));
        PlayDataRecord fresh;
        ReadField(r, fresh);
        // Trailing bytes are refused here, so the file must be exactly one record.
        if (!r.AtEnd())
            throw RecordError("data after the end of the play data");
        data = std::move(fresh);
    } catch (const RecordError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("内存不足");
        return false;
    }
    return true;
}

bool SavePlayDataFile(const QString& path, const PlayDataRecord& data)
{
    QString why;
    if (WritePlayDataFile(path, data, &why))
        return true;
    MsgBox(QStringLiteral("无法保存播放数据文件:\n%1\n\n%2").arg(path, why), Prompts::Ok,
           Prompts::Icon::Warning);
    return false;
}

bool LoadPlayDataFile(const QString& path, PlayDataRecord& data)
{
    QString why;
    if (ReadPlayDataFile(path, data, &why))
        return true;
    MsgBox(QStringLiteral("播放数据文件已损坏或无法读取:\n%1\n\n%2").arg(path, why), Prompts::Ok,
           Prompts::Icon::Warning);
    return false;
}
