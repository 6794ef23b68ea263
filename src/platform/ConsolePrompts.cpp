/*
 * Implements the console prompts: every message, question and dialog becomes one line handed to
 * the sink, and answers come only from the values the setters stored, never from input. Any
 * question or dialog left without a stored answer sets unanswered_, and nothing here clears it.
 */
#include "platform/ConsolePrompts.h"

#include <cstdio>

ConsolePrompts::ConsolePrompts(Sink sink) : sink_(std::move(sink)) {
  // Without a sink, lines go to standard error in the local 8-bit encoding and are flushed at
  // once, keeping their order among other output.
  if (!sink_)
    sink_ = [](const QString& line) {
      const QByteArray b = line.toLocal8Bit() + '\n';
      std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
      std::fflush(stderr);
    };
}

void ConsolePrompts::showMessage(const QString& text, const QString&, PromptIcon icon) {
  // Quiet drops only Information and None; warnings, errors and questions are still written.
  if (quiet_ && (icon == PromptIcon::Information || icon == PromptIcon::None)) return;
  // The windows' texts sometimes start with a space or end with one.
  sink_(text.trimmed());
}

bool ConsolePrompts::question(const QString& text) {
  if (answerYes_) {
    // Even an automatic Yes is echoed unless quiet, so a log shows what was agreed.
    if (!quiet_) sink_(text.trimmed() + QStringLiteral(" Tak (--yes)."));
    return true;
  }
  unanswered_ = true;
  sink_(text.trimmed() + QString::fromUtf8(kNoAnswer));
  return false;
}

bool ConsolePrompts::askYesNo(const QString& text, const QString&, PromptIcon) {
  return question(text);
}

PromptAnswer ConsolePrompts::askYesNoCancel(const QString& text, const QString&, PromptIcon) {
  return question(text) ? PromptAnswer::Yes : PromptAnswer::Cancel;
}

QString ConsolePrompts::file(const FileDialogRequest& request) {
  // One stored path answers both open and save dialogs, and every call.
  if (!file_.isEmpty()) return file_;
  unanswered_ = true;
  sink_(request.title + QString::fromUtf8(kNoFile));
  return {};
}

QString ConsolePrompts::chooseOpenFile(const FileDialogRequest& request) {
  return file(request);
}

QString ConsolePrompts::chooseSaveFile(const FileDialogRequest& request) {
  return file(request);
}

QColor ConsolePrompts::chooseColor(const QColor&, const QString& title) {
  if (color_.isValid()) return color_;
  unanswered_ = true;
  sink_(title + QString::fromUtf8(kNoColor));
  return {};
}
