/*
 * Each override first appends a Call record to calls, then pops the front of its own answer queue,
 * or gives the fallback when that queue is empty. Because recording comes before answering, calls
 * lists every prompt even when no answer was scripted. The guard installs a fresh ScriptedPrompts
 * through Prompts::Install and keeps the replaced one to put back when it is destroyed.
 */
#include "foundation/ScriptedPrompts.h"

namespace {
// The first scripted answer, taken off its queue.
template <class T>
T TakeFront(std::deque<T>& answers)
{
    // Precondition: answers is not empty; every caller checks this first.
    T a = std::move(answers.front());
    answers.pop_front();
    return a;
}
}  // namespace

Prompts::Button ScriptedPrompts::Message(const QString& title, Icon icon, Buttons buttons, const QString& text)
{
    calls.push_back({Call::Kind::Message, title, icon, buttons, text, {}});
    // A scripted answer is returned even when it is not among the offered buttons.
    if (!messageAnswers.empty())
        return TakeFront(messageAnswers);
    for (Button b : {Ok, Cancel, No})
        if (buttons & b)
            return b;
    return Ok;
}

std::optional<QString> ScriptedPrompts::InputText(const QString& title, const QString& label,
                                                  const QString& initial)
{
    // The label is recorded in the text field; the initial value is not recorded.
    calls.push_back({Call::Kind::Input, title, Icon::None, 0, label, {}});
    if (inputAnswers.empty())
        return std::nullopt;
    return TakeFront(inputAnswers);
}

Prompts::FileAnswer ScriptedPrompts::File(const FileRequest& request)
{
    calls.push_back({Call::Kind::File, request.title, Icon::None, 0, {}, request});
    if (fileAnswers.empty())
        return {};
    return TakeFront(fileAnswers);
}

std::optional<uint32_t> ScriptedPrompts::Color(uint32_t initial)
{
    // Only the initial colour is recorded, as its decimal text.
    calls.push_back({Call::Kind::Color, {}, Icon::None, 0, QString::number(initial), {}});
    if (colorAnswers.empty())
        return std::nullopt;
    return TakeFront(colorAnswers);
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
    // The pointer is taken before ownership moves to Prompts, so operator* and operator-> reach
    // the installed object while the guard lives.
    p_ = p.get();
    previous_ = Prompts::Install(std::move(p));
}

ScriptedPromptsGuard::~ScriptedPromptsGuard()
{
    Prompts::Install(std::move(previous_));
}
