/*
 * Each prompt method records a Shown entry in shown_ first and only then asks the script, so a
 * question is recorded even when nothing answers it. The three next* helpers take the front of
 * script_ only when it holds the type that kind of prompt wants. A front of another type stays
 * where it is, so a script in the wrong order leaves its entries unused and makes each later
 * prompt count as unscripted.
 */
#include "support/RecordingPrompts.h"

QStringList RecordingPrompts::texts() const {
  QStringList out;
  for (const auto& s : shown_) out << s.text;
  return out;
}

QStringList RecordingPrompts::messages() const {
  QStringList out;
  for (const auto& s : shown_)
    if (s.kind == Kind::Message) out << s.text;
  return out;
}

// An empty script, or a front entry of another type (a file path where a Yes/No is due), leaves
// script_ untouched, adds one to unscripted_ and answers Cancel, which askYesNo turns into false.
PromptAnswer RecordingPrompts::nextAnswer() {
  if (!script_.empty()) {
    if (auto* a = std::get_if<PromptAnswer>(&script_.front())) {
      const PromptAnswer v = *a;
      script_.pop_front();
      return v;
    }
  }
  ++unscripted_;
  return PromptAnswer::Cancel;
}

QString RecordingPrompts::nextFile() {
  if (!script_.empty()) {
    if (auto* f = std::get_if<QString>(&script_.front())) {
      const QString v = *f;
      script_.pop_front();
      return v;
    }
  }
  ++unscripted_;
  return {};
}

// A scripted cancelColor() entry is an invalid QColor, the same value that the unscripted case
// returns, so only unscripted() tells the two apart.
QColor RecordingPrompts::nextColor() {
  if (!script_.empty()) {
    if (auto* c = std::get_if<QColor>(&script_.front())) {
      const QColor v = *c;
      script_.pop_front();
      return v;
    }
  }
  ++unscripted_;
  return {};
}

void RecordingPrompts::showMessage(const QString& text, const QString& caption, PromptIcon icon) {
  shown_.append({Kind::Message, text, caption, icon, {}, {}});
}

bool RecordingPrompts::askYesNo(const QString& text, const QString& caption, PromptIcon icon) {
  shown_.append({Kind::YesNo, text, caption, icon, {}, {}});
  return nextAnswer() == PromptAnswer::Yes;
}

PromptAnswer RecordingPrompts::askYesNoCancel(const QString& text, const QString& caption,
                                              PromptIcon icon) {
  shown_.append({Kind::YesNoCancel, text, caption, icon, {}, {}});
  return nextAnswer();
}

// The dialog title goes into text, so texts() and lastText() also cover file dialogs; the whole
// request is kept for tests that check its fields.
QString RecordingPrompts::chooseOpenFile(const FileDialogRequest& request) {
  shown_.append({Kind::OpenFile, request.title, {}, PromptIcon::None, request, {}});
  return nextFile();
}

QString RecordingPrompts::chooseSaveFile(const FileDialogRequest& request) {
  shown_.append({Kind::SaveFile, request.title, {}, PromptIcon::None, request, {}});
  return nextFile();
}

QColor RecordingPrompts::chooseColor(const QColor& initial, const QString& title) {
  shown_.append({Kind::Color, title, {}, PromptIcon::None, {}, initial});
  return nextColor();
}
