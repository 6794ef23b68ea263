/*
 * Gathers the working base image, the register link, the connection tracker and the base files
 * into the one object the main window drives. start must come first: it loads stored settings,
 * gives the link its port settings and creates the start-up base. finish closes the port and
 * writes the port settings back. Each file action first calls state(), which refreshes the
 * tracker's port fact from the link, so BaseFiles sees the current connection before it asks or
 * acts.
 */
#include "shell/ShellSession.h"

#include "commands/ControlCommands.h"
#include "platform/Prompts.h"

// Members are built in declaration order, so image_ and tracker_ already exist when files_
// receives them.
ShellSession::ShellSession(Prompts& prompts, Clock& clock, SerialDevice& device)
    : prompts_(prompts),
      clock_(clock),
      link_(device, prompts, clock),
      files_(image_, tracker_, prompts) {}

ShellSession::~ShellSession() = default;

void ShellSession::start() {
  stored_ = settings_file::LoadSettings(files_.StartupFolder());
  link_.PortSettings = stored_.port;
  link_.RegisterAddress = 1;
  files_.CreateStartupBase();
}

int ShellSession::state() const {
  if (link_.isOpen())
    tracker_.PortOpened();
  else
    tracker_.PortClosed();
  return int(tracker_.State());
}

EditorSession ShellSession::editorSession() {
  return EditorSession{image_,
                       link_,
                       prompts_,
                       clock_,
                       [this] { return ConnectionState(state()); },
                       [this] { files_.MarkModified(); }};
}

QString ShellSession::baseName() const {
  return files_.BaseName();
}
QString ShellSession::currency() const {
  return files_.CurrencySymbol();
}
bool ShellSession::serviceBase() const {
  return files_.IsServiceBase();
}
bool ShellSession::modified() const {
  return files_.Modified();
}

bool ShellSession::askSaveChanges() {
  state();
  return files_.AskSaveChanges();
}

BaseFiles::NewBaseResult ShellSession::newBase(const QString& name, const QString& symbol) {
  state();
  return files_.AcceptNewBase(name, symbol);
}

void ShellSession::openBase() {
  state();
  files_.OpenBaseFile();
}

void ShellSession::saveBase() {
  state();
  files_.SaveBaseFile();
}

bool ShellSession::mayExit() {
  state();
  return files_.ConfirmExit();
}

void ShellSession::finish() {
  link_.ClosePort();
  // Copied after closing, so port settings changed through the transmission dialog while the
  // program ran are what get stored.
  stored_.port = link_.PortSettings;
  // Not reported when it fails, as before: there is nobody left to tell.
  settings_file::StoreSettings(files_.StartupFolder(), stored_);
}

void ShellSession::connectLast() {
  if (!link_.PortSettings.hasPort()) {
    prompts_.showMessage(QString::fromUtf8(kNoPort));
    return;
  }
  if (link_.isOpen()) return;
  link_.OpenPort(true);
}

bool ShellSession::autoConnect() {
  link_.PortSettings.BaudRate = kAutoBaud;
  // A nonzero result from SearchRegister counts as a register found. Otherwise the user gets
  // kNoRegister and the caller gets false.
  if (SearchRegister(link_) != 0) return true;
  prompts_.showMessage(QString::fromUtf8(kNoRegister));
  return false;
}
