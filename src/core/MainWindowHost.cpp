/*
 * Holds the registered main-window host in a static pointer. A destroyed host clears it only while
 * it is still the registered one.
 */
#include "core/MainWindowHost.h"

namespace {
MainWindowHost*& instance()
{
    static MainWindowHost* h = nullptr;
    return h;
}
} // namespace

MainWindowHost::~MainWindowHost()
{
    if (instance() == this)
        instance() = nullptr;
}

MainWindowHost* MainWindowHost::Instance()
{
    return instance();
}

void MainWindowHost::SetInstance(MainWindowHost* host)
{
    instance() = host;
}
