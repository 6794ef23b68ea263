#pragma once

#include <QDialog>
#include <QList>
#include <QTextEdit>

#include "editors/ReceiptTextEditor.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// The text of a receipt header or footer: fixed pitch, no wrap, Enter starts
// a new line and Tab leaves. A character Windows-1250 lacks is refused as it
// is typed or pasted; pasted text takes the editor's own format.
class ReceiptTextEdit : public QTextEdit {
  Q_OBJECT
 public:
  ReceiptTextEdit(Prompts& prompts, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool refuse(const QString& text);
  Prompts& prompts_;
};

// The window the header and footer editors share; the member's data says
// which one it is. The logic is ReceiptTextEditor.
class ReceiptTextWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTallLines = 6;

  ReceiptTextWindow(const EditorSession& session, const ReceiptTextMember& member,
                    QWidget* parent = nullptr);

  ReceiptTextEditor& logic() { return logic_; }

  QLabel* Heading;
  QLabel* Ruler;
  ReceiptTextEdit* RichEdit1;
  QToolButton* ToolButton1;  // "Tekst pogrubiony"
  QPushButton* OpenButton;
  QPushButton* SaveButton;
  QList<QCheckBox*> TallLines;  // "Linia 1".."Linia 6" (header only)
  QCheckBox* CheckBox8;         // "Potwiedzenie z klawiatury kasy"
  QPushButton* BitBtn2;         // "&Wyślij do kasy"
  QPushButton* BitBtn3;         // "&Anuluj"

  void ToolButton1Click(bool down);
  void OpenClick();
  void SaveClick();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RichEdit1Change();
  void limitLines();
  void followCursor();
  QFont editorFont() const;

  ReceiptTextEditor logic_;
  bool changing_ = false;
};

// "Edycja nagłówka".
class TProgramowanieNaglowka : public ReceiptTextWindow {
  Q_OBJECT
 public:
  explicit TProgramowanieNaglowka(const EditorSession& session, QWidget* parent = nullptr)
      : ReceiptTextWindow(session, kHeaderText, parent) {}
};

// "Programowane stopki".
class TProgramowanieStopki : public ReceiptTextWindow {
  Q_OBJECT
 public:
  explicit TProgramowanieStopki(const EditorSession& session, QWidget* parent = nullptr)
      : ReceiptTextWindow(session, kFooterText, parent) {}
};
