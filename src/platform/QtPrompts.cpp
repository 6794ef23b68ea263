/*
 * Implements the prompts with modal Qt dialogs over parent_: message boxes through runBox, file
 * dialogs through makeDialog and runDialog, colours through QColorDialog. Each call blocks in exec
 * until the user closes the dialog. The escape button is always the answer that changes nothing,
 * Ok, No or Cancel, so pressing Escape never confirms anything.
 */
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// None, and any value the switch does not list, gives NoIcon.
QMessageBox::Icon toQt(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

int runBox(QWidget* parent, const QString& text, const QString& caption, PromptIcon icon,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
  // An empty caption falls back to the application's display name.
  QMessageBox box(toQt(icon), caption.isEmpty() ? QApplication::applicationDisplayName() : caption,
                  text, buttons, parent);
  box.setEscapeButton(escape);
  // The text is also the accessible name, so screen readers announce the message itself.
  box.setAccessibleName(text);
  return box.exec();
}

QFileDialog* makeDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
  auto* d = new QFileDialog(parent, r.title, r.folder, r.filter);
  d->setAcceptMode(mode);
  d->setDefaultSuffix(r.defaultSuffix);
  if (!r.proposedName.isEmpty()) d->selectFile(r.proposedName);
  return d;
}

QString runDialog(QFileDialog* d) {
  QString chosen;
  // A rejected dialog or an empty selection gives an empty string, which Prompts defines as
  // cancelled.
  if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
    chosen = d->selectedFiles().constFirst();
  // runDialog owns the dialog made with new in makeDialog and deletes it whether or not it was
  // accepted.
  delete d;
  return chosen;
}

}  // namespace

void QtPrompts::showMessage(const QString& text, const QString& caption, PromptIcon icon) {
  runBox(parent_, text, caption, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompts::askYesNo(const QString& text, const QString& caption, PromptIcon icon) {
  return runBox(parent_, text, caption, icon, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

PromptAnswer QtPrompts::askYesNoCancel(const QString& text, const QString& caption,
                                       PromptIcon icon) {
  switch (runBox(parent_, text, caption, icon,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    // Cancel, and any other way of closing the box, maps to Cancel.
    default: return PromptAnswer::Cancel;
  }
}

QString QtPrompts::chooseOpenFile(const FileDialogRequest& request) {
  auto* d = makeDialog(parent_, request, QFileDialog::AcceptOpen);
  // Only an existing file can be accepted.
  d->setFileMode(QFileDialog::ExistingFile);
  return runDialog(d);
}

QString QtPrompts::chooseSaveFile(const FileDialogRequest& request) {
  auto* d = makeDialog(parent_, request, QFileDialog::AcceptSave);
  // The caller asks about overwriting in its own words.
  d->setOption(QFileDialog::DontConfirmOverwrite);
  return runDialog(d);
}

QColor QtPrompts::chooseColor(const QColor& initial, const QString& title) {
  return QColorDialog::getColor(initial, parent_, title);
}
