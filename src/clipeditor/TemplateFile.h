#pragma once
// Template files (.zlp): one TemplateRecord, its 30 caption bytes, its name
// as raw code page 936 bytes, the cell count, the reserved word and cells
// 0..CellCount of 7 bytes each behind a one-index descriptor.
//
// The reader is bounded and all-or-nothing: the cells one-index from 0,
// CellCount one less than their count, at most 1,000 cells, nothing after
// the record.
#include <QByteArray>
#include <QString>
#include <optional>

#include "clipeditor/TemplateRecord.h"

class TemplateFile {
public:
    static constexpr int32_t kMaxCells = 1000;

    static QByteArray Encode(const TemplateRecord& t);
    // Throws RecordError when the bytes are not one template.
    static TemplateRecord Decode(const QByteArray& bytes);
    // The file's template; on failure "打开文件失败!" and nothing.
    static std::optional<TemplateRecord> Read(const QString& path);
    // As Read, without a word on failure.
    static std::optional<TemplateRecord> Load(const QString& path);
    // Writes the template; on failure "保存文件失败!", the old file whole, false.
    static bool Write(const QString& path, const TemplateRecord& t);
};
