#pragma once
#include "foundation/Prompts.h"

#include <memory>

class QFileDialog;
class QMessageBox;

// The prompts shown as Qt dialogs, owned by the active window.
class QtPrompts : public Prompts {
public:
    Button Message(const QString& title, Icon icon, Buttons buttons, const QString& text) override;
    std::optional<QString> InputText(const QString& title, const QString& label,
                                     const QString& initial) override;
    FileAnswer File(const FileRequest& request) override;
    std::optional<uint32_t> Color(uint32_t initial) override;

    // The message box Message shows, owned by the active window.
    static std::unique_ptr<QMessageBox> MakeMessageBox(const QString& title, Icon icon, Buttons buttons,
                                                       const QString& text);
    // The file dialog File shows for a request, and what it answers once it
    // has closed (accepted: closed by its Open/Save button).
    static std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request);
    static FileAnswer FileAnswerOf(const QFileDialog& dialog, const FileRequest& request, bool accepted);
};
