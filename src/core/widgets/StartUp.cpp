/*
 * Startup of the program. RunEntryRoutine prepares the work folder, shows the logo splash for 800
 * ms, then builds and maximizes the main window. It then opens a project named on the command
 * line, picks the project folder and enters Qt's event loop. SetUpApplication installs Qt's
 * Chinese translator once, finding it again by object name on later calls. CommandLineProject
 * takes the first argument and strips one pair of surrounding quotes.
 */
#include "core/widgets/StartUp.h"

#include "foundation/Folders.h"
#include "core/widgets/FrmLogo.h"
#include "core/MainWindowHost.h"
#include "foundation/Prompts.h"
#include "core/SharedHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <QFile>

void RegisterCanvasControl()
{
}

QString CommandLineProject(const QStringList& args)
{
    if (args.isEmpty())
        return {};
    QString fn = args.first();
    // A lone quote has size 1 and is kept as it is. Only the outermost pair goes: ""x"" gives "x".
    if (fn.size() >= 2 && fn.startsWith(QLatin1Char('"')) && fn.endsWith(QLatin1Char('"')))
        fn = fn.mid(1, fn.size() - 2);
    return fn;
}

bool SetUpApplication(QCoreApplication& app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumiquad"));
    static const QString kTranslatorName = QStringLiteral("QtChinese");
    // Finding the translator by its object name among the application's direct children makes a
    // second call return true without adding another.
    if (app.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    auto* qt = new QTranslator(&app);
    qt->setObjectName(kTranslatorName);
    if (!qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is deleted rather than installed, so a later call tries
        // loading it again.
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

namespace {

// The work folder; when it cannot be made, a private folder in the system's
// temporary folder after a message.
void prepareWorkFolder()
{
    QString error;
    if (Folders::EnsureWorkDir(&error))
        return;
    const QString primary = Folders::WorkDir();
    // mkdtemp replaces the trailing XXXXXX in the buffer in place and creates the folder. It
    // returns null on failure, which leaves fallback empty and the work folder unchanged.
    QByteArray templ = QFile::encodeName(QDir::tempPath() + QStringLiteral("/lumiquad-work-XXXXXX"));
    const char* made = ::mkdtemp(templ.data());
    const QString fallback = made ? QFile::decodeName(made) : QString();
    if (!fallback.isEmpty())
        Folders::SetWorkDir(fallback);
    // The warning is shown whether or not a fallback was made. It names both folders, with a
    // placeholder when there is no fallback.
    MsgBox(QStringLiteral("无法创建工作文件夹:\n%1\n\n临时文件将保存在:\n%2")
               .arg(primary, fallback.isEmpty() ? QStringLiteral("(无)") : fallback),
           Prompts::Ok, Prompts::Icon::Warning, kTitle2003());
}

void prepareProjectFolder()
{
    const QString docs = Folders::DocumentsDir();
    const QString folder = docs + QStringLiteral("/Lumiquad");
    // When the subfolder neither exists nor can be created, the documents folder itself becomes
    // the project folder.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        ProjectFolder() = folder;
    else
        ProjectFolder() = docs;
}

} // namespace

int RunEntryRoutine(const QStringList& args, const std::function<QWidget*()>& createMain)
{
    RegisterCanvasControl();
    EndOnMainUnload() = true;
    prepareWorkFolder();

    // If the splash is closed and deleted (WA_DeleteOnClose), the QPointer goes null, so the later
    // raise never reaches a freed widget.
    QPointer<FrmLogo> logo = new FrmLogo;
    logo->setAttribute(Qt::WA_DeleteOnClose);
    logo->show();
    WaitMs(800);

    QWidget* main = createMain();
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->showMaximized();
    if (logo)
        logo->raise();  // the splash stays over the main window until it closes

    // The project is opened only after the main window is shown. Nothing is opened when no
    // MainWindowHost instance exists.
    const QString fn = CommandLineProject(args);
    if (!fn.isEmpty())
        if (MainWindowHost* host = MainWindowHost::Instance())
            host->OpenFiles(fn, QString());
    // The project folder is chosen after any command-line project has been opened, just before the
    // event loop starts.
    prepareProjectFolder();

    return QApplication::exec();
}
