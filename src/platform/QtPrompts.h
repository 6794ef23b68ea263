/*
 * Declares the Qt-dialog form of Prompts. parent_ is not owned and may be null; setParent lets the
 * window be given after construction, and it takes effect for every dialog shown afterwards.
 */
#pragma once

#include "platform/Prompts.h"

class QWidget;

// The real prompts: modal Qt dialogs over the given parent window.
class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void showMessage(const QString& text, const QString& caption, PromptIcon icon) override;
  bool askYesNo(const QString& text, const QString& caption, PromptIcon icon) override;
  PromptAnswer askYesNoCancel(const QString& text, const QString& caption,
                              PromptIcon icon) override;
  QString chooseOpenFile(const FileDialogRequest& request) override;
  QString chooseSaveFile(const FileDialogRequest& request) override;
  QColor chooseColor(const QColor& initial, const QString& title) override;

 private:
  QWidget* parent_;
};
