#pragma once

#include <QString>
#include <functional>

// Standard error of duna-cli: message lines, and one progress line that
// updates in place when it is a terminal ("Towary: 120/2000"). A message
// first clears the progress line, so the two never run into each other.
namespace cli {

class Console {
 public:
  using Write = std::function<void(const QByteArray& bytes)>;

  // Without a writer: standard error, a terminal when isatty says so.
  Console();
  Console(Write write, bool terminal) : write_(std::move(write)), terminal_(terminal) {}

  void setQuiet(bool quiet) { quiet_ = quiet; }
  bool quiet() const { return quiet_; }

  void line(const QString& text);
  // Nothing when quiet or not on a terminal: a log file gets no carriage returns.
  void progress(const QString& text);
  void endProgress();

 private:
  Write write_;
  bool terminal_ = false;
  bool quiet_ = false;
  int shown_ = 0;  // characters of the progress line on the screen
};

}  // namespace cli
