/*
 * Starts each session with the shipped music folder and its "M001.wma" chosen.
 */
#include "output/OutputWindowState.h"

#include "foundation/Folders.h"

OutputWindowState::OutputWindowState()
    : MusicFile(Folders::ShippedFolder(QStringLiteral("Music")) + QStringLiteral("/M001.wma"))
    , MusicFolder(Folders::ShippedFolder(QStringLiteral("Music")))
{
}
