#include "foundation/Prompts.h"

#include <QtGlobal>

namespace {
// Until start-up installs the dialogs (QtPrompts), a prompt shows nothing:
// it logs the text and answers as a closed box would (Cancel, else No, else
// the only button), so no code below the windows ever waits on a user.
class UnattendedPrompts : public Prompts {
public:
    Button Message(const QString& title, Icon, Buttons buttons, const QString& text) override
    {
        qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
        for (Button b : {Cancel, No, Ok, Abort, Ignore, Retry, Yes})
            if (buttons & b)
                return b;
        return NoButton;
    }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    FileAnswer File(const FileRequest&) override { return {}; }
    std::optional<uint32_t> Color(uint32_t) override { return std::nullopt; }
};

std::unique_ptr<Prompts>& installed()
{
    static std::unique_ptr<Prompts> p;
    return p;
}
} // namespace

Prompts& Prompts::Current()
{
    if (!installed())
        installed() = std::make_unique<UnattendedPrompts>();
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
