#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "platform/Prompts.h"

// The prompts of a front-end without windows. Messages are written as lines
// (to standard error by default). Questions are never asked on standard input,
// where a script could hang: they are answered Yes when the command line said
// so, and otherwise No or Cancel, the answers that change nothing, with the
// question remembered so the command can end as refused. File dialogs return
// the file the command line named.
class ConsolePrompts : public Prompts {
 public:
  using Sink = std::function<void(const QString& line)>;

  explicit ConsolePrompts(Sink sink = {});

  void setAnswerYes(bool yes) { answerYes_ = yes; }
  // Quiet: information messages are not written; warnings and errors are.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  void setFileAnswer(const QString& path) { file_ = path; }
  void setColorAnswer(const QColor& color) { color_ = color; }

  // A question or dialog went without an answer from the command line.
  bool unanswered() const { return unanswered_; }

  void showMessage(const QString& text, const QString& caption, PromptIcon icon) override;
  bool askYesNo(const QString& text, const QString& caption, PromptIcon icon) override;
  PromptAnswer askYesNoCancel(const QString& text, const QString& caption,
                              PromptIcon icon) override;
  QString chooseOpenFile(const FileDialogRequest& request) override;
  QString chooseSaveFile(const FileDialogRequest& request) override;
  QColor chooseColor(const QColor& initial, const QString& title) override;

  static constexpr const char* kNoAnswer = " – bez odpowiedzi: potwierdź opcją --yes.";
  static constexpr const char* kNoFile = " – podaj plik w wierszu poleceń.";
  static constexpr const char* kNoColor = " – podaj kolor w wierszu poleceń.";

 private:
  bool question(const QString& text);
  QString file(const FileDialogRequest& request);

  Sink sink_;
  QString file_;
  QColor color_;
  bool answerYes_ = false;
  bool quiet_ = false;
  bool unanswered_ = false;
};
