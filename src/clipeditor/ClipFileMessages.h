#pragma once
// The messages of the clip editor's files.
#include "foundation/Prompts.h"

namespace ClipFileMessages {

inline void OpenFailed()
{
    MsgBox(QStringLiteral("打开文件失败!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
}

inline void SaveFailed()
{
    MsgBox(QStringLiteral("保存文件失败!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
}

}  // namespace ClipFileMessages
