#include "foundation/ScriptedPrompts.h"

Prompts::Button ScriptedPrompts::Message(const QString& title, Icon icon, Buttons buttons, const QString& text)
{
    calls.push_back({Call::Kind::Message, title, icon, buttons, text, {}});
    if (!messageAnswers.empty()) {
        const Button b = messageAnswers.front();
        messageAnswers.pop_front();
        return b;
    }
    for (Button b : {Ok, Cancel, No})
        if (buttons & b)
            return b;
    return Ok;
}

std::optional<QString> ScriptedPrompts::InputText(const QString& title, const QString& label,
                                                  const QString& initial)
{
    calls.push_back({Call::Kind::Input, title, Icon::None, 0, label, {}});
    if (inputAnswers.empty())
        return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

Prompts::FileAnswer ScriptedPrompts::File(const FileRequest& request)
{
    calls.push_back({Call::Kind::File, request.title, Icon::None, 0, {}, request});
    if (fileAnswers.empty())
        return {};
    FileAnswer a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<uint32_t> ScriptedPrompts::Color(uint32_t initial)
{
    calls.push_back({Call::Kind::Color, {}, Icon::None, 0, QString::number(initial), {}});
    if (colorAnswers.empty())
        return std::nullopt;
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    return a;
}

QStringList ScriptedPrompts::Messages() const
{
    QStringList out;
    for (const Call& c : calls)
        if (c.kind == Call::Kind::Message)
            out << c.text;
    return out;
}

ScriptedPromptsGuard::ScriptedPromptsGuard()
{
    auto p = std::make_unique<ScriptedPrompts>();
    p_ = p.get();
    previous_ = Prompts::Install(std::move(p));
}

ScriptedPromptsGuard::~ScriptedPromptsGuard()
{
    Prompts::Install(std::move(previous_));
}
