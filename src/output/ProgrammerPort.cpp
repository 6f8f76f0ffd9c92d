/*
 * Finds the Soft folder and reads or writes its one-byte port file, which is replaced whole
 * through QSaveFile.
 */
#include "output/ProgrammerPort.h"

#include <QFile>
#include <QSaveFile>

#include "foundation/Folders.h"

namespace {
constexpr uint8_t kCom1 = 1;
constexpr uint8_t kCom2 = 2;
}  // namespace

QString ProgrammerFolder()
{
    return Folders::ProgramPath(Folders::ProgrammerFolderName());
}

QString PortFilePath(const QString& folder)
{
    return folder + QStringLiteral("/com.sys");
}

uint8_t ReadProgrammerPort(const QString& folder)
{
    QFile f(PortFilePath(folder));
    if (!f.open(QIODevice::ReadOnly))
        return kCom1;
    const QByteArray b = f.read(1);
    // Only a first byte of 2 gives COM2; later bytes are ignored.
    if (b.size() == 1 && static_cast<uint8_t>(b[0]) == kCom2)
        return kCom2;
    return kCom1;
}

bool WriteProgrammerPort(const QString& folder, uint8_t port)
{
    QSaveFile f(PortFilePath(folder));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Any byte given is written; a later read turns anything but 2 into 1.
    const char b = static_cast<char>(port);
    return f.write(&b, 1) == 1 && f.commit();
}
