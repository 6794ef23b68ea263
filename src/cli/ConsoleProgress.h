#pragma once

#include <QString>

#include "sync/SyncProgress.h"

class TRegisterLink;

namespace cli {

class Console;

// What a synchronisation shows, on the console: its count as the progress
// line, and Ctrl+C read where the window lets its "Anuluj" be pressed.
class ConsoleProgress : public SyncProgress {
 public:
  ConsoleProgress(Console& console, TRegisterLink& link, QString caption)
      : console_(console), link_(link), caption_(std::move(caption)) {}

  void setBusy(bool) override {}
  void showPanel(Panel, int total) override { total_ = total; }
  void setCount(int done, int total) override;
  void setErrors(int) override {}
  void setPrinting(bool) override {}
  void hidePanel() override;
  void processEvents() override;

 private:
  Console& console_;
  TRegisterLink& link_;
  QString caption_;
  int total_ = 0;
};

}  // namespace cli
