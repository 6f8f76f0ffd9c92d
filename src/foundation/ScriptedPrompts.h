#pragma once
// Prompts for tests: answers come from queues the test fills; every call is
// recorded. An unscripted message is answered with the first of Ok, Cancel,
// No that it offers; unscripted input, file and colour dialogs are cancelled.
#include "foundation/Prompts.h"

#include <deque>
#include <vector>

class ScriptedPrompts : public Prompts {
public:
    struct Call {
        enum class Kind { Message, Input, File, Color } kind;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = 0;
        QString text;
        FileRequest file;
    };

    Button Message(const QString& title, Icon icon, Buttons buttons, const QString& text) override;
    std::optional<QString> InputText(const QString& title, const QString& label,
                                     const QString& initial) override;
    FileAnswer File(const FileRequest& request) override;
    std::optional<uint32_t> Color(uint32_t initial) override;

    // Texts of the message boxes shown, in order.
    QStringList Messages() const;

    std::deque<Button> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<FileAnswer> fileAnswers;
    std::deque<std::optional<uint32_t>> colorAnswers;
    std::vector<Call> calls;
};

// Installs a ScriptedPrompts for the lifetime of the guard and restores the
// previous prompts afterwards.
class ScriptedPromptsGuard {
public:
    ScriptedPromptsGuard();
    ~ScriptedPromptsGuard();
    ScriptedPrompts& operator*() { return *p_; }
    ScriptedPrompts* operator->() { return p_; }

private:
    ScriptedPrompts* p_;
    std::unique_ptr<Prompts> previous_;
};
