#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "ShellFixture.h"
#include "image/FieldText.h"
#include "platform/Cp1250.h"
#include "shell/Forms.h"

namespace {

// Every text field that goes to the image or the register, one row each: the
// window's class, the field's name as a screen reader hears it, and the width
// of its field in bytes. A new field joins with one row here, and its window
// calls GuardFieldText on it (digits-only fields keep their input mask).
struct TextField {
  const char* window;
  const char* field;
  int widthBytes;
  bool digitsOnly = false;
};
const TextField kTextFields[] = {
    {"TNowaBazaD", "Symbol waluty ewidencyjnej", 3},
    {"TProgramowanieTowarow", "Nazwa towaru", 42},
    {"TEdycjaTowaru", "Nazwa", 42},
    {"TProgramowanieKasjerow", "Nazwa kasjera", 21},
    {"TProgramowanieKasjerow", "Hasło dostępu", 4, true},
    {"TProgramowanieRabatow", "Nazwa rabatu/narzutu", 21},
    {"TProgramowanieFormPlatnosci", "Nazwa formy platnosci", 21},
    {"TProgramowanieWalutObcych", "Nazwa waluty", 21},
    {"TProgramowanieWalutObcych", "Symbol waluty", 3},
    {"TProgramowanieOpakowan", "Nazwa opakowania", 42},
    {"TProgramowanieGrupTowarowych", "Nazwa grupy towarowej", 21},
};

QString spokenName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name).simplified() : QString();
}

void type(QLineEdit* edit, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(edit, &press);
}

class TextFieldsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    startWindow();
    shell::CreateForms(*window_, *session_);
  }
  QLineEdit* find(const TextField& f) {
    for (QWidget* w : window_->findChildren<QWidget*>())
      if (w->isWindow() && QString::fromLatin1(w->metaObject()->className()) == f.window)
        for (auto* edit : w->findChildren<QLineEdit*>())
          if (edit->window() == w && spokenName(edit) == QString::fromUtf8(f.field)) return edit;
    return nullptr;
  }
};

TEST_F(TextFieldsTest, CharactersTheRegisterLacksAreRefusedAsTypedAndLimitsCountBytes) {
  const QString foreign[] = {QString::fromUtf8("→"), QString::fromUtf8("ø"), QString::fromUtf8("😀"),
                             QString::fromUtf8("Ж"), QString::fromUtf8("Ω")};
  for (const TextField& f : kTextFields) {
    SCOPED_TRACE(std::string(f.window) + " / " + f.field);
    QLineEdit* edit = find(f);
    ASSERT_NE(edit, nullptr) << "no such field";
    edit->setEnabled(true);
    const QString ok = QString::fromUtf8(f.digitsOnly ? "1" : "ż");
    for (const QString& c : foreign) {
      edit->clear();
      prompts_.clear();
      type(edit, ok);
      type(edit, c);
      EXPECT_EQ(edit->text(), ok) << c.toStdString();
      if (!f.digitsOnly) {
        EXPECT_EQ(prompts_.messages(), QStringList{field_text::UnmappableMessage(c)});
      }
    }
    // Pasted text with one foreign character is refused whole (a digits-only
    // mask keeps the digits).
    edit->clear();
    prompts_.clear();
    QApplication::clipboard()->setText(ok + QString::fromUtf8("→") + ok);
    edit->paste();
    EXPECT_EQ(edit->text(), f.digitsOnly ? ok + ok : QString());
    if (!f.digitsOnly) {
      EXPECT_EQ(prompts_.messages().size(), 1);
      edit->clear();
      type(edit, QString::fromUtf8("€Ąź"));
      EXPECT_EQ(edit->text(), QString::fromUtf8("€Ąź").left(f.widthBytes));
    }
    // One character more than the field holds.
    edit->clear();
    type(edit, ok.repeated(f.widthBytes + 1));
    EXPECT_EQ(cp1250::encode(edit->text()).size(), f.widthBytes);
  }
}

// The receipt header and footer texts take several lines; each line's length
// is checked when it is sent, so only the characters are refused as typed.
const TextField kReceiptTexts[] = {
    {"TProgramowanieNaglowka", "Programowanie nagłówka", 0},
    {"TProgramowanieStopki", "Programowanie stopki", 0},
};

TEST_F(TextFieldsTest, ReceiptTextsRefuseCharactersTheRegisterLacks) {
  for (const TextField& f : kReceiptTexts) {
    SCOPED_TRACE(f.window);
    QTextEdit* edit = nullptr;
    for (QWidget* w : window_->findChildren<QWidget*>())
      if (w->isWindow() && QString::fromLatin1(w->metaObject()->className()) == f.window)
        for (auto* e : w->findChildren<QTextEdit*>())
          if (spokenName(e) == QString::fromUtf8(f.field)) edit = e;
    ASSERT_NE(edit, nullptr) << "no such field";
    edit->clear();
    prompts_.clear();
    for (const QString& c :
         {QString::fromUtf8("ż"), QString::fromUtf8("→"), QString::fromUtf8("€")}) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
      QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("ż€"));
    EXPECT_EQ(prompts_.messages(),
              QStringList{field_text::UnmappableMessage(QString::fromUtf8("→"))});
    prompts_.clear();
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź\nŻ→"));
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("ż€"));
    EXPECT_EQ(prompts_.messages().size(), 1);
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź"));
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("ż€Łódź"));
  }
}

}  // namespace
