/*
 * Sets up one run's connection to the register. The constructor passes the serial device, wrapped
 * in a tracer when --trace is given, to a TRegisterLink along with console prompts and a clock,
 * and sets a loop that waits while the line is held. Connect finds the port by search, by --port
 * or from the saved settings, takes its named lock through LockPort and opens the link. Editing
 * hands the image and link to the editors' logic.
 */
#include "cli/Session.h"

#include <QDir>
#include <QFileInfo>

#include "cli/Console.h"
#include "cli/Interrupt.h"
#include "cli/WorkingBase.h"
#include "commands/ControlCommands.h"
#include "image/SettingsFile.h"
#include "link/TCzekajNaRS.h"
#include "platform/PortNames.h"

namespace cli {

namespace {
const char* const kNoPortChosen = "Nie wybrano portu: podaj --port N albo --search.";
}

QString PortLockName(int port) {
  const QString device = ports::deviceFor(port);
  QString key = device;
#ifndef Q_OS_WIN
  // A device that does not exist gives an empty name, which callers read as nothing to lock.
  const QFileInfo info(device);
  if (!info.exists()) return {};
  key = info.canonicalFilePath();
#endif
  // Each character that is not a letter or digit becomes an underscore, so the path /dev/ttyUSB0
  // gives the key _dev_ttyUSB0.
  for (QChar& ch : key)
    if (!ch.isLetterOrNumber()) ch = QLatin1Char('_');
  return QStringLiteral("ORVI DUNA PORT ") + key;
}

// Member order matters here: serial_ and traced_ are declared before link_, so link_ is built on
// the tracer when --trace is given and on the plain serial device otherwise.
Session::Session(const Command& command, Console& console)
    : command_(command),
      console_(console),
      prompts_([&console](const QString& line) { console.line(line); }),
      traced_(command.trace.isEmpty()
                  ? nullptr
                  : std::make_unique<TracingSerialDevice>(
                        serial_, command.trace,
                        [&console](const QString& text) { console.line(text); })),
      link_(traced_ ? static_cast<SerialDevice&>(*traced_) : serial_, prompts_, clock_) {
  prompts_.setQuiet(command.quiet);
  prompts_.setAnswerYes(command.yes);
  // A flow-controlled line held by the register is waited for as the wait
  // dialog does, polled at its pace; Ctrl+C is its "Przerwij".
  link_.setWaitForLine([this](TRegisterLink& link) {
    // Polls every TCzekajNaRS::kTickMs with no time limit. It returns true once LineStatus is 0,
    // and false when Ctrl+C is raised.
    Tell(QStringLiteral("Kasa niegotowa. Czekam na jej gotowość ..."));
    while (!Interrupted()) {
      link.clock().sleep(TCzekajNaRS::kTickMs);
      if (link.LineStatus() == 0) return true;
    }
    return false;
  });
}

Session::~Session() {
  link_.ClosePort();
}

void Session::Say(const QString& text) {
  console_.line(text);
}

void Session::Tell(const QString& text) {
  if (!command_.quiet) console_.line(text);
}

// An unanswered question overrides every status except kInterrupted: Finish(kDone) gives kUsage
// when a prompt was left unanswered.
int Session::Finish(int status) const {
  if (prompts_.unanswered() && status != kInterrupted) return kUsage;
  return status;
}

bool Session::LockPort(int port) {
  const QString name = PortLockName(port);
  // The lock held before is dropped first, so probing a new port does not keep the old one, and
  // locking the same port again is not blocked by this session's own lock.
  portLock_.reset();
  if (name.isEmpty()) return true;  // nothing there to share; the open fails by itself
  auto lock = std::make_unique<InstanceLock>(name);
  if (!lock->acquire()) return false;
  portLock_ = std::move(lock);
  return true;
}

int Session::Connect() {
  TPortSettings settings = settings_file::LoadSettings(QDir::currentPath()).port;
  if (command_.baud != 0) settings.BaudRate = command_.baud;
  // An address of 0 means none was given, and 1 is used.
  link_.RegisterAddress = quint8(command_.address != 0 ? command_.address : 1);

  if (command_.search) {
    // A search without --baud uses kSearchBaud, not the saved rate.
    if (command_.baud == 0) settings.BaudRate = kSearchBaud;
    link_.PortSettings = settings;
    // The callback locks each port before it is probed. The found port's lock stays in portLock_,
    // because that is the last lock acquired.
    const int found = SearchRegister(link_, ports::kFirstPort,
                                     [this](int port) { return !Interrupted() && LockPort(port); });
    if (found == 0) {
      // No register answered, so the lock left from the last probed port is released.
      portLock_.reset();
      if (Interrupted()) return kInterrupted;
      Say(QString::fromUtf8(kNoRegisterFound));
      return kRegisterFailed;
    }
    Tell(QStringLiteral("Kasa odpowiada na porcie COM%1.").arg(found));
    return kDone;
  }

  // --port comes first, then the saved port if the settings have one; 0 means no port.
  const int port = command_.port != 0 ? command_.port : (settings.hasPort() ? settings.Port : 0);
  if (port == 0) {
    Say(QStringLiteral("duna-cli: ") + QString::fromUtf8(kNoPortChosen));
    return kUsage;
  }
  if (!LockPort(port)) {
    Say(QStringLiteral("Port COM%1 jest zajęty: korzysta z niego inny program.").arg(port));
    return kRegisterFailed;
  }
  settings.Port = quint8(port);
  link_.PortSettings = settings;
  if (link_.OpenPort(true) != 0) return kRegisterFailed;
  return kDone;
}

EditorSession Session::Editing(WorkingBase* base) {
  // Without a base, the editors work on noBase_, an image that the session owns.
  TDatabaseImage& image = base ? base->image() : noBase_;
  return EditorSession{image,
                       link_,
                       prompts_,
                       clock_,
                       [this, base] {
                         // The state is worked out on each call, so it follows the port opening or
                         // closing and whether the base loaded.
                         const bool hasBase = base && !base->image().Failed();
                         if (link_.isOpen())
                           return hasBase ? ConnectionState::OnlineWithFile
                                          : ConnectionState::Online;
                         return hasBase ? ConnectionState::Offline : ConnectionState::None;
                       },
                       [base] {
                         if (base) base->MarkModified();
                       }};
}

}  // namespace cli
