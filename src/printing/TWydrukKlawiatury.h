#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "editors/PrintHook.h"
#include "printing/KeyboardPage.h"
#include "printing/KeyboardTemplate.h"

class Prompts;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QWidget;

// "Wydruk klawiatury": the 24 keys on a model of the keyboard, an editor panel
// for the chosen key, and the print of the template. The template is kept in
// "klawiatura.ini" in `folder` (none: it lasts for the run only); the model,
// the panel and the page are drawn by keyboard_page::DrawKey.
class TWydrukKlawiatury : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kPrintFailed = "Nie udało się wydrukować szablonu klawiatury.";

  TWydrukKlawiatury(Prompts& prompts, const QString& folder, QWidget* parent = nullptr);
  ~TWydrukKlawiatury() override;

  void setPrinter(QPrinter* printer) { printer_ = printer; }
  void setPrintDialog(PrintDialogHook hook) { printDialog_ = std::move(hook); }

  const keyboard_template::Template& keys() const { return template_; }
  const keyboard_template::Key& panel() const { return panel_; }
  int edited() const { return edited_; }  // 0: no key chosen
  // The face a key of the model shows, in pixels of the reference page.
  keyboard_page::KeyFace ModelFace(int key) const;
  keyboard_page::KeyFace PanelFace() const;

  void SelectKey(int key);
  void EdytujClick(keyboard_template::Line line);  // Button1..3, or a click on the panel
  void Button4Click();                             // "Ok"
  void ShapeClick(int swatch);                     // 0..2 text colours, 3 background
  void Button5Click();                             // "Kopiuj kolory na wszystkie klawisze"
  void BitBtn1Click();                             // "  &Drukuj szablon klawiatury"

  QLabel* Label1;  // title
  QLabel* Label2;  // "Podgląd:"
  QLabel* Label3;  // "Kliknij na klawisz, który chcesz edytować:"
  std::array<QAbstractButton*, keyboard_template::kKeys> Keys{};
  QWidget* PaintBox1;  // the editor panel
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QLabel* Label4;  // which line the text field edits
  QLineEdit* Edit1;
  QPushButton* Button4;
  QLabel* Label5;                     // "Kolor tekstu:"
  std::array<QPushButton*, 4> Shape;  // top, middle, bottom text; background
  QLabel* Label6;                     // "Kolor tła:"
  QPushButton* Button5;
  QPushButton* BitBtn1;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Commit();
  void Store();
  void ShowPanel();
  void ShowKey(int key);
  void EndLineEdit();

  Prompts& prompts_;
  QString folder_;
  keyboard_template::Template template_;
  keyboard_template::Key panel_;
  int edited_ = 0;
  keyboard_template::Line line_ = keyboard_template::Line::Top;
  keyboard_page::PageLayout reference_;
  keyboard_page::Metrics metrics_;
  std::unique_ptr<QPrinter> ownPrinter_;
  QPrinter* printer_ = nullptr;
  PrintDialogHook printDialog_;
};
