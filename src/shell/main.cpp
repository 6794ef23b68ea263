/*
 * Starts the program: creates the Qt application with its icon and Polish Qt translations, then
 * stops unless the single-instance lock is claimed. Inside a try block it shows a splash screen,
 * builds the clock and serial device, optionally wrapping the device in a tracing one, starts the
 * session, creates the main window and its forms, and runs the event loop. A std::exception from
 * any of this is shown as an error prompt and the exit code is 1.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>
#include <optional>

#include "platform/InstanceLock.h"
#include "platform/QtClock.h"
#include "platform/QtPrompts.h"
#include "platform/QtSerialDevice.h"
#include "platform/TracingSerialDevice.h"
#include "shell/Forms.h"
#include "shell/ShellResources.h"
#include "shell/ShellSession.h"
#include "shell/Startup.h"
#include "shell/TMenuGlowne.h"
#include "shell/TUruchamianie.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(shell::programIcon());
  QGuiApplication::setDesktopFileName(shell::kDesktopEntry);

  // Qt's own buttons and dialogs speak Polish whatever the system locale is.
  QTranslator qtPolish;
  if (qtPolish.load(QStringLiteral("qtbase_pl"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtPolish);

  QtPrompts prompts;
  InstanceLock lock;
  // A second instance ends here with code 1, before any splash or serial device exists.
  if (!shell::ClaimSingleInstance(lock, prompts)) return 1;

  try {
    TUruchamianie splash;
    splash.showNow();
    // The name, not the display name: Qt would append a display name to every caption.
    QApplication::setApplicationName(QString::fromLatin1(shell::kApplicationTitle));

    QtClock clock;
    QtSerialDevice serial;
    // DUNA_TRACE=FILE writes every frame to a file for support.
    std::optional<TracingSerialDevice> traced;
    if (const QString trace = qEnvironmentVariable("DUNA_TRACE"); !trace.isEmpty())
      traced.emplace(serial, trace, [&prompts](const QString& text) {
        prompts.showMessage(text, {}, PromptIcon::Warning);
      });
    // The session gets the tracing wrapper when one was made, else the plain device; both are
    // declared before the session, so they outlive it.
    ShellSession session(prompts, clock, traced ? static_cast<SerialDevice&>(*traced) : serial);
    session.start();
    TMenuGlowne window(session, prompts, clock);
    shell::CreateForms(window, session);
    prompts.setParent(&window);

    splash.close();
    window.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    prompts.showMessage(QString::fromLocal8Bit(e.what()), {}, PromptIcon::Error);
  }
  return 1;
}
