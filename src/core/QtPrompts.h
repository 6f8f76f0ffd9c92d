#pragma once
#include "core/Prompts.h"

// The prompts shown as Qt dialogs, owned by the active window.
class QtPrompts : public Prompts {
public:
    Button Message(const QString& title, Icon icon, Buttons buttons, const QString& text) override;
    std::optional<QString> InputText(const QString& title, const QString& label,
                                     const QString& initial) override;
    FileAnswer File(const FileRequest& request) override;
    std::optional<uint32_t> Color(uint32_t initial) override;
};
