#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "link/TCzekajNaRS.h"
#include "shell/ShellSession.h"
#include "shell/TMenuGlowne.h"
#include "shell/TUruchamianie.h"
#include "sim/ProtocolEngine.h"
#include "sim/RegisterModel.h"
#include "sim/SimSerialDevice.h"
#include "support/RecordingPrompts.h"
#include "support/VirtualClock.h"

// The whole program as a user meets it: the main window with every window
// shell::CreateForms makes, over the demo register on port 1 (in process, on
// the virtual clock) with a few records at the widths fields allow, and the
// PC base filled from the register by the synchronisation windows.
class WindowsFixture : public ::testing::Test {
 public:
  static QString ClassOf(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className());
  }

 protected:
  WindowsFixture();
  ~WindowsFixture() override;

  // Every top-level window of the program: the main window, every dialog it
  // owns (the registered windows, the shell's own and their sub-dialogs), the
  // start-up form and the link's wait dialog.
  std::vector<QWidget*> windows();
  template <class T>
  T* find() {
    return main_->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // Shows the window as its entry would (with a record where it edits one),
  // makes it the active window and lets it settle.
  void showWindow(QWidget* w);
  void hideWindow(QWidget* w);

  QTemporaryDir temp_;
  QTemporaryDir start_;
  QByteArray savedTemp_;
  QString savedFolder_;
  RecordingPrompts prompts_;
  VirtualClock clock_;
  sim::RegisterModel model_;
  sim::ProtocolEngine engine_{model_};
  sim::SimSerialDevice device_{engine_, 1, &clock_};
  std::unique_ptr<ShellSession> session_;
  std::unique_ptr<TMenuGlowne> main_;
  std::unique_ptr<TUruchamianie> splash_;
  std::unique_ptr<TCzekajNaRS> wait_;

  // The goods with the longest name, the top price and a 13-digit barcode.
  static constexpr int kLongGoods = 16;
};
