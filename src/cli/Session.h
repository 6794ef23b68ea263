#pragma once

#include <QString>
#include <memory>

#include "cli/CliCommand.h"
#include "editors/EditorSession.h"
#include "image/TDatabaseImage.h"
#include "link/TRegisterLink.h"
#include "platform/ConsolePrompts.h"
#include "platform/InstanceLock.h"
#include "platform/QtClock.h"
#include "platform/QtSerialDevice.h"
#include "platform/TracingSerialDevice.h"

namespace cli {

class Console;
class WorkingBase;

// What one run of duna-cli works with: the serial line (traced on request),
// the console prompts, the clock and the register link, as the main window's
// session holds them, and the lock that keeps a second user off the port.
class Session {
 public:
  Session(const Command& command, Console& console);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const Command& command() const { return command_; }
  Console& console() { return console_; }
  ConsolePrompts& prompts() { return prompts_; }
  TRegisterLink& link() { return link_; }
  Clock& clock() { return clock_; }

  // Opens the line as the command says (--port, --search, else the port of
  // ustaw.cfg) and holds the port's lock; kDone, or the exit status after
  // its message.
  int Connect();
  // What the windows' logic works on: the base (a closed image without one)
  // and the register.
  EditorSession Editing(WorkingBase* base);

  // A line of the program's own on standard error (said even when quiet).
  void Say(const QString& text);
  // An information line, left out when quiet.
  void Tell(const QString& text);
  // The exit status a verb ends with once its logic ran: a question the
  // command line did not answer makes it a refused command.
  int Finish(int status) const;

 private:
  bool LockPort(int port);

  Command command_;
  Console& console_;
  ConsolePrompts prompts_;
  QtClock clock_;
  QtSerialDevice serial_;
  std::unique_ptr<TracingSerialDevice> traced_;
  TRegisterLink link_;
  TDatabaseImage noBase_;
  std::unique_ptr<InstanceLock> portLock_;
};

// The lock of a port: named after the device it leads to, so two numbers
// linked to one device are one port; empty when the device does not exist.
QString PortLockName(int port);

}  // namespace cli
