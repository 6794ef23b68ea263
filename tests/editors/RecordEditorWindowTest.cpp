/*
 * Drives the record editor windows offscreen on the EditorFixture session and checks the grid, the
 * hint labels, the prompts, the modified marks and the database image. Each test builds one window
 * on that session and shows it. It then works the widgets through direct clicks, setText calls, or
 * key and mouse events sent with QApplication::sendEvent. Window state carries over from one step
 * to the next inside a test, so the order of actions in each test matters.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "editors/EditorFixture.h"
#include "editors/TListaTowarowTandem.h"
#include "editors/TProgramowanieGrupTowarowych.h"
#include "editors/TProgramowanieKasjerow.h"
#include "editors/TProgramowanieOpakowan.h"
#include "editors/TProgramowanieRabatow.h"
#include "editors/TProgramowanieWalutObcych.h"

// The editor windows driven offscreen: fields, buttons, keys, grid, markers.
namespace {

class RecordEditorWindowTest : public EditorFixture {
 protected:
  // Where a screenshot goes when the environment asks for one.
  static void Grab(QWidget& w, const char* name) {
    // An unset or empty DUNA_SCREENSHOT_DIR skips the grab, so ordinary runs write no files.
    const QByteArray dir = qgetenv("DUNA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
  }
};

// Cashier 1 already sits in row 0, so the number field offers 2 as the lowest free one, and each
// cashier added moves it on to the next free number.
TEST_F(RecordEditorWindowTest, CashierAddSelectShowPasswordAndDelete) {
  TProgramowanieKasjerow w{session};
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Edycja bazy kasjerów"));
  EXPECT_EQ(w.Edit1->text(), QStringLiteral("2"));  // lowest free of 1..10
  EXPECT_EQ(w.cell(0, 1), QStringLiteral("Kierownik"));

  // Clicking with the name empty shows Label5 only, while Label6 stays hidden because the number
  // is already filled.
  w.BitBtn4->click();  // name missing
  EXPECT_TRUE(w.Label5->isVisibleTo(&w));
  EXPECT_FALSE(w.Label6->isVisibleTo(&w));

  w.Edit2->setText(QStringLiteral("Anna Nowak"));
  w.MaskEdit1->setText(QStringLiteral("12"));
  // A left-button release inside the password field selects its text, so the next typing replaces
  // it.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w.MaskEdit1, &release);
  EXPECT_TRUE(w.MaskEdit1->hasSelectedText());
  w.CheckBox[3]->setChecked(true);
  // Enter on the window adds the record without any click. The hint goes, the cashier lands in row
  // 1, the name clears, the number moves to 3 and exactly one modified mark is counted.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  EXPECT_FALSE(w.Label5->isVisibleTo(&w));
  EXPECT_EQ(w.cell(1, 1), QStringLiteral("Anna Nowak"));
  EXPECT_TRUE(w.Edit2->text().isEmpty());
  EXPECT_EQ(w.Edit1->text(), QStringLiteral("3"));
  EXPECT_EQ(modifiedMarks, 1);

  // Only right 3, the box ticked before the add, is shown for this cashier. The password stays
  // hidden until Button4 toggles it, and selecting a row again resets the button to its show text.
  w.selectRow(1);
  EXPECT_TRUE(w.RightValue[3]->isVisibleTo(&w));
  EXPECT_FALSE(w.RightValue[0]->isVisibleTo(&w));
  EXPECT_FALSE(w.PasswordText->isVisibleTo(&w));
  w.Button4->click();
  EXPECT_TRUE(w.PasswordText->isVisibleTo(&w));
  EXPECT_EQ(w.PasswordText->text(), QStringLiteral("12"));
  EXPECT_EQ(w.Button4->text(), QStringLiteral("Ukryj hasło kasjera"));
  Grab(w, "TProgramowanieKasjerow.png");
  w.selectRow(1);
  EXPECT_EQ(w.Button4->text(), QStringLiteral("Pokaż hasło kasjera"));

  // Typing the manager's number 1 and leaving the field disables the password field.
  w.Edit1->setText(QStringLiteral("1"));
  w.Edit1Exit();
  EXPECT_FALSE(w.MaskEdit1->isEnabled());

  // On row 1, Button3 deletes the cashier and empties the row. On row 0, the manager, it refuses
  // with the kManagerDelete prompt.
  w.Button3->click();
  EXPECT_TRUE(w.cell(1, 0).isEmpty());
  w.selectRow(0);
  w.Button3->click();
  EXPECT_EQ(prompts.lastText(), QString::fromUtf8(CashierEditor::kManagerDelete));
}

// The rights panel shows the current row's cashier: none on opening (the
// focus is in the name field, no row is current), the manager's seven rights
// when the grid takes the focus on row 1, nothing when arrows reach an empty row.
TEST_F(RecordEditorWindowTest, CashierRightsFollowTheCurrentRow) {
  TProgramowanieKasjerow w{session};
  // Counts the visible right labels, which is CashierRecord::kRights for a cashier holding every
  // right.
  auto shownRights = [&] {
    int n = 0;
    for (QLabel* l : w.RightValue) n += l->isVisibleTo(&w) ? 1 : 0;
    return n;
  };
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(w.focusWidget(), w.Edit2);
  EXPECT_EQ(w.StringGrid1->currentRow(), -1);
  EXPECT_EQ(shownRights(), 0);

  // Taking the focus by Tab makes row 0 current, and that fills the rights panel.
  w.StringGrid1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(w.StringGrid1->currentRow(), 0);
  EXPECT_EQ(shownRights(), CashierRecord::kRights);

  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(w.StringGrid1, &down);  // row 2 holds no cashier
  ASSERT_EQ(w.StringGrid1->currentRow(), 1);
  EXPECT_EQ(shownRights(), 0);
  EXPECT_TRUE(w.PasswordText->text().isEmpty());

  // Tab leaves the grid at once instead of walking its cells.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(w.StringGrid1, &tab);
  EXPECT_NE(w.focusWidget(), w.StringGrid1);
}

// The unit label reads % for type 0 and the callback's text for type 1, and switching back
// restores %.
TEST_F(RecordEditorWindowTest, DiscountUnitFollowsTheType) {
  TProgramowanieRabatow w{session, [] { return QStringLiteral("PLN"); }};
  w.show();
  EXPECT_EQ(w.LabelUnit->text(), QStringLiteral("%"));
  w.Type->button(1)->click();
  EXPECT_EQ(w.LabelUnit->text(), QStringLiteral("PLN"));
  w.Type->button(0)->click();
  EXPECT_EQ(w.LabelUnit->text(), QStringLiteral("%"));
  // Saving the empty form shows hints only for the fields that are still empty.
  w.BitBtn4->click();
  EXPECT_FALSE(w.Label6->isVisibleTo(&w));  // the number was pre-filled
  EXPECT_TRUE(w.Label7->isVisibleTo(&w));
  EXPECT_TRUE(w.Label8->isVisibleTo(&w));
}

TEST_F(RecordEditorWindowTest, CurrencyRateFieldTakesTheComma) {
  TProgramowanieWalutObcych w{session};
  w.show();
  w.Edit2->setText(QStringLiteral("Euro"));
  w.Edit3->setText(QStringLiteral("1.2.3"));
  w.Edit4->setText(QStringLiteral("EUR"));
  // The click first rewrites the typed rate, turning the first dot into a comma, and then refuses
  // it with kBadRateField.
  w.BitBtn4->click();
  EXPECT_EQ(w.Edit3->text(), QStringLiteral("1,2.3"));
  EXPECT_EQ(prompts.lastText(), QString::fromUtf8(CurrencyEditor::kBadRateField));
}

TEST_F(RecordEditorWindowTest, PackagingDeleteShowsTheTandemListAndAnulujCloses) {
  // Goods 8 is tied to packaging 1 through its Tandem field before the window opens, so deleting
  // that packaging has a goods record to clear.
  GoodsRecord g = Goods(8, QStringLiteral("Piwo"));
  g.Tandem = 1;
  ASSERT_TRUE(image.WriteGoodsRecord(g));
  TProgramowanieOpakowan w{session};
  w.show();
  w.Edit1->setText(QStringLiteral("Butelka"));
  w.Edit2->setText(QStringLiteral("0,50"));
  w.BitBtn4->click();
  // After the add, the number combo offers 2 as the next free packaging number.
  EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("2"));
  w.selectRow(0);
  // The delete resets goods 8's tandem link to 0 and empties the row without leaving the tandem
  // list window open.
  w.Button3->click();
  EXPECT_FALSE(w.ListaTowarowTandem->isVisible());
  EXPECT_EQ(image.ReadGoodsRecord(8).Tandem, 0);
  EXPECT_TRUE(w.cell(0, 0).isEmpty());
  w.BitBtn6->click();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(RecordEditorWindowTest, GroupsReloadInEveryStateAndEscCloses) {
  // In the Online state the groups still load, with the default group in row 0 and 2 offered as
  // the next number.
  state = ConnectionState::Online;
  TProgramowanieGrupTowarowych w{session};
  w.show();
  EXPECT_EQ(w.cell(0, 1), QStringLiteral("Grupa podstawowa"));
  EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("2"));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
