/*
 * Holds the process-wide Prompts implementation and creates the Qt one on first use unless another
 * was installed. Install swaps in a replacement and returns the previous one, and MsgBox goes
 * through whichever is current.
 */
#include "core/Prompts.h"
#include "core/QtPrompts.h"

namespace {
std::unique_ptr<Prompts>& installed()
{
    static std::unique_ptr<Prompts> p;
    return p;
}
} // namespace

Prompts& Prompts::Current()
{
    if (!installed())
        installed() = std::make_unique<QtPrompts>();
    return *installed();
}

std::unique_ptr<Prompts> Prompts::Install(std::unique_ptr<Prompts> p)
{
    std::unique_ptr<Prompts> old = std::move(installed());
    installed() = std::move(p);
    return old;
}

Prompts::Button MsgBox(const QString& text, Prompts::Buttons buttons, Prompts::Icon icon,
                       const QString& title)
{
    return Prompts::Current().Message(title, icon, buttons, text);
}
