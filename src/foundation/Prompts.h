#pragma once
// Every message box, question, input box, file dialog and colour dialog of
// the program goes through this one interface. Start-up installs the Qt
// implementation (QtPrompts); tests install a ScriptedPrompts.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class Prompts {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum Button : unsigned {
        NoButton = 0,
        Ok = 1,
        Cancel = 2,
        Yes = 4,
        No = 8,
        Retry = 16,
        Abort = 32,
        Ignore = 64,
    };
    using Buttons = unsigned;

    // A file dialog request. Filters are Qt filter texts such as
    // "Lumiquad工程文件 (*.zlq)"; matching ignores case.
    struct FileRequest {
        enum class Mode { Open, Save };
        Mode mode = Mode::Open;
        QString title;
        QStringList filters;
        int filterIndex = 0;        // 0-based index of the filter shown first
        QString directory;          // initial folder
        QString fileName;           // pre-filled name
        QString defaultSuffix;      // without the dot
        bool overwritePrompt = false;
        bool fileMustExist = false;
        bool multiSelect = false;
        QPointer<QObject> owner;    // window that owns the dialog; none: the active window
        bool hideFilterDetails = false; // list each filter by its text before the pattern list
        bool readOnlyBox = false;   // Open: show the "open read-only" box
        bool readOnly = false;      // the box's state when it opens
    };
    struct FileAnswer {
        bool accepted = false;
        QStringList files;          // full paths
        int filterIndex = 0;        // 0-based index of the filter in use
        bool readOnly = false;      // the read-only box on return (as requested when not shown)
    };

    virtual ~Prompts() = default;

    // A message box; returns the button pressed.
    virtual Button Message(const QString& title, Icon icon, Buttons buttons, const QString& text) = 0;
    // An input box; empty when cancelled.
    virtual std::optional<QString> InputText(const QString& title, const QString& label,
                                             const QString& initial) = 0;
    virtual FileAnswer File(const FileRequest& request) = 0;
    // A colour dialog on a program colour (red in the low byte); empty when
    // cancelled.
    virtual std::optional<uint32_t> Color(uint32_t initial) = 0;

    // The installed implementation. Without one, prompts are logged and
    // answered as closed (start-up installs the dialogs).
    static Prompts& Current();
    // Installs p and returns the one it replaces.
    static std::unique_ptr<Prompts> Install(std::unique_ptr<Prompts> p);
};

// The program's message title and the program title some boxes show.
inline QString kTitle2004() { return QStringLiteral("LumiquadCAD 2004"); }
inline QString kTitle2003() { return QStringLiteral("LumiquadCAD 2003"); }

// Shorthand for Prompts::Current().Message.
Prompts::Button MsgBox(const QString& text, Prompts::Buttons buttons = Prompts::Ok,
                       Prompts::Icon icon = Prompts::Icon::None,
                       const QString& title = kTitle2004());
