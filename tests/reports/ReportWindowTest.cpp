/*
 * Drives each report dialog as a user would, against the in-process simulated register, and checks
 * the frame it sent, what the register printed and which prompts the user saw. Dialogs are built
 * through factories that fix today's date, so defaults derived from it are stable. Every order
 * follows the same sequence: show the window, because showing resets its fields, then set the
 * controls, clear the fixture's records, and click Button1. The results are then read from
 * received, paper and prompts. Later tests add faults on the simulated register, such as a
 * refusal, paper out, silence, a long busy period and line noise. They also cover a stale answer
 * left on the line and the group turnover dialog's month and year fields.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "ReportsFixture.h"
#include "reports/ReportDialogs.h"
#include "reports/TRaportObrotuGrup.h"

namespace {

using Make = std::function<std::unique_ptr<ReportWindow>(TRegisterLink&)>;
// Builds a factory for dialog type W whose today is always 2026-12-12, so the periodic dialog's
// default month and the date pickers are the same in every run.
template <class W>
Make make() {
  return
      [](TRegisterLink& l) { return std::make_unique<W>(l, [] { return QDate(2026, 12, 12); }); };
}

struct Dialog {
  const char* name;
  Make make;
};
// One entry per report dialog, each built with the same fixed date. The second test loops over all
// of them, so a dialog added here is covered by the print and failure checks with no other change.
const Dialog kDialogs[] = {
    {"periodic", make<TWykonywanieRaportuOkresowego>()},
    {"sales", make<TWykonywanieRaportuSprzedazy>()},
    {"inactive", make<TWykonywanieRaportuTowarowNieaktywnych>()},
    {"base with VAT", make<TWykonywanieRaportuBazyZPTU>()},
    {"full PLU base", make<TWykonywaniePelnegoRaportuBazyPLU>()},
    {"cashier", make<TWykonywanieRaportuKasjera>()},
    {"shift", make<TWykonywanieRaportuZmianowegoSprzedazy>()},
    {"discounts", make<TWykonywanieRaportuRabatow>()},
    {"packaging", make<TWykonywanieRaportuOpakowan>()},
    {"payment forms", make<TWykonywanieRaportuFormPlatnosci>()},
    {"goods groups", make<TWykonywanieRaportuGrupTowarowych>()},
    {"fixed texts", make<TWykonywanieRaportuNapisowStalych>()},
    {"VAT rates", make<TWykonywanieRaportuStawekPTU>()},
    {"register state", make<TWykonywanieRaportuStanuKasy>()},
    {"quick keys", make<TWykonywanieRaportuKlawiszySzybkich>()},
};

using Set = std::function<void(ReportWindow&)>;
// Picks the by-numbers mode through the third radio button, then fills the first and last number
// edits. The text goes in exactly as given, so cases can pass empty, negative or non-numeric
// strings.
void Numbers(ReportWindow& w, const char* first, const char* last) {
  w.RadioButton3->setChecked(true);
  w.Edit1->setText(QString::fromLatin1(first));
  w.Edit2->setText(QString::fromLatin1(last));
}

struct OrderCase {
  const char* name;
  Make make;
  Set set;
  // Spaces separate the bytes because the fixture journals frames with toHex(' '). The checksum
  // bytes are masked before the comparison.
  const char* frame;    // hex with %% for the checksum, or empty
  // When frame is empty, this is the only prompt expected, and nothing may reach the register.
  // When frame is set and message is empty, no prompt at all is allowed and paper must be printed.
  const char* message;  // the one message shown: instead of the frame, or the register's refusal
};

class ReportWindowTest : public ReportsFixture {};

// Every dialog and mode, as a user fills them in: the frame the register
// receives and what it did with it (printed, or refused with its reason), or
// the message that stops the order before anything is sent.
TEST_F(ReportWindowTest, EveryDialogAndModeMakesItsFrameOrItsMessage) {
  // Leaves every control as showing set it, so that the dialog's defaults are what gets sent.
  const Set none = [](ReportWindow&) {};
  const char* reportRange = "Numer raportu musi zawierać się w przedziale 1 - 2000";
  const char* reportOrder = "Raport końcowy musi mieć większy numer niż raport początkowy";
  const char* goodsRange = "Numery towarów muszą zawierać się w przedziale 1-2000";
  const auto periodic = make<TWykonywanieRaportuOkresowego>();
  const auto sales = make<TWykonywanieRaportuSprzedazy>();
  const auto base = make<TWykonywanieRaportuBazyZPTU>();
  const auto full = make<TWykonywaniePelnegoRaportuBazyPLU>();
  // For numbers, the cases show that the order check runs before the range check: 3000..1 gets the
  // order message, not the range one. Malformed text has messages of its own. Dates have no such
  // check: reversed dates are sent without a message.
  const OrderCase cases[] = {
      {"monthly as shown: the month before today, full", periodic, none,
       "02 01 13 00 01 80 6f 02 ff ea 07 0b ff ff ff ff ff %% 03", ""},
      {"monthly 05-2014 full", periodic, [](ReportWindow& w) { w.MaskEdit1->setText("05-2014"); },
       "02 01 13 00 01 80 6f 02 ff de 07 05 ff ff ff ff ff %% 03", ""},
      {"monthly short", periodic,
       [](ReportWindow& w) {
         w.MaskEdit1->setText("05-2014");
         w.CheckBox1->setChecked(false);
       },
       "02 01 13 00 01 80 6f 03 ff de 07 05 ff ff ff ff ff %% 03", ""},
      {"month 13 goes as it stands", periodic,
       [](ReportWindow& w) { w.MaskEdit1->setText("13-2014"); },
       "02 01 13 00 01 80 6f 02 ff de 07 0d ff ff ff ff ff %% 03",
       "Błąd 60: Zła wartość pola Miesiąc w dacie (więcej niż 12)"},
      {"monthly field emptied", periodic, [](ReportWindow& w) { w.MaskEdit1->setText(""); }, "",
       "Błędna data"},
      {"by dates 1-31 March 2014, short", periodic,
       [](ReportWindow& w) {
         w.RadioButton2->setChecked(true);
         w.DateTimePicker1->setDate(QDate(2014, 3, 1));
         w.DateTimePicker2->setDate(QDate(2014, 3, 31));
         w.CheckBox1->setChecked(false);
       },
       "02 01 13 00 01 00 6f 01 00 de 07 03 01 de 07 03 1f %% 03", ""},
      {"by dates in the order they stand", periodic,
       [](ReportWindow& w) {
         w.RadioButton2->setChecked(true);
         w.DateTimePicker1->setDate(QDate(2014, 3, 31));
         w.DateTimePicker2->setDate(QDate(2014, 3, 1));
       },
       "02 01 13 00 01 00 6f 00 00 de 07 03 1f de 07 03 01 %% 03", ""},
      {"numbers 5..5", periodic, [](ReportWindow& w) { Numbers(w, "5", "5"); },
       "02 01 13 00 01 00 6f 00 01 05 00 05 00 ff ff ff ff %% 03", ""},
      {"numbers 0..5", periodic, [](ReportWindow& w) { Numbers(w, "0", "5"); }, "", reportRange},
      {"numbers -1..5", periodic, [](ReportWindow& w) { Numbers(w, "-1", "5"); }, "", reportRange},
      {"numbers 1..2001", periodic, [](ReportWindow& w) { Numbers(w, "1", "2001"); }, "",
       reportRange},
      {"numbers 7..3", periodic, [](ReportWindow& w) { Numbers(w, "7", "3"); }, "", reportOrder},
      {"numbers 3000..1: order before range", periodic,
       [](ReportWindow& w) { Numbers(w, "3000", "1"); }, "", reportOrder},
      {"numbers x..5", periodic, [](ReportWindow& w) { Numbers(w, "x", "5"); }, "",
       "Błędny numer raportu początkowego"},
      {"numbers 1..empty", periodic, [](ReportWindow& w) { Numbers(w, "1", ""); }, "",
       "Błędny numer raportu końcowego"},

      {"sales whole base", sales, none, "02 01 10 00 01 00 73 01 01 00 d0 07 00 00 %% 03", ""},
      {"sales group 20, zeroing", sales,
       [](ReportWindow& w) {
         w.RadioButton2->setChecked(true);
         // The combo's index is the group number less one, so 19 selects group 20. The same holds
         // for group 3 at index 2 and cashier 10 at index 9 below.
         w.ComboBox1->setCurrentIndex(19);
         w.Zeroing[1]->setChecked(true);
       },
       "02 01 10 00 01 00 73 02 14 ff ff ff 01 00 %% 03",
       "Błąd 111: Brak grupy towarowej o podanym numerze"},
      {"sales PLU 10..300, zero records", sales,
       [](ReportWindow& w) {
         Numbers(w, "10", "300");
         w.ZeroRecords[1]->setChecked(true);
       },
       "02 01 10 00 01 00 73 03 0a 00 2c 01 00 01 %% 03", ""},
      {"sales PLU -1..5", sales, [](ReportWindow& w) { Numbers(w, "-1", "5"); }, "", goodsRange},
      {"sales PLU 10..5", sales, [](ReportWindow& w) { Numbers(w, "10", "5"); }, "",
       "Numer towaru początkowego nie może być większy niż numer towaru końcowego"},
      {"base PLU 0..10", base, [](ReportWindow& w) { Numbers(w, "0", "10"); }, "", goodsRange},
      {"base PLU 1..2001", base, [](ReportWindow& w) { Numbers(w, "1", "2001"); }, "", goodsRange},
      {"base PLU empty", base, [](ReportWindow& w) { Numbers(w, "", "10"); }, "",
       "Błędy numer towaru"},
      {"base PLU letters", base, [](ReportWindow& w) { Numbers(w, "1", "ab"); }, "",
       "Błędy numer towaru"},
      {"base PLU 10..10, zero records", base,
       [](ReportWindow& w) {
         Numbers(w, "10", "10");
         w.ZeroRecords[1]->setChecked(true);
       },
       "02 01 0f 00 01 00 70 03 0a 00 0a 00 01 %% 03", ""},
      {"full PLU base, group 3", full,
       [](ReportWindow& w) {
         w.RadioButton2->setChecked(true);
         w.ComboBox1->setCurrentIndex(2);
       },
       "02 01 0f 00 01 00 62 02 03 ff ff ff 00 %% 03", ""},
      {"full PLU base 10..10", full, [](ReportWindow& w) { Numbers(w, "10", "10"); },
       "02 01 0f 00 01 00 62 03 0a 00 0a 00 00 %% 03", ""},
      {"inactive goods", make<TWykonywanieRaportuTowarowNieaktywnych>(), none,
       "02 01 0a 00 01 00 6e 01 %% 03", ""},
      {"cashier 10, only full", make<TWykonywanieRaportuKasjera>(),
       [](ReportWindow& w) {
         w.ComboBox1->setCurrentIndex(9);
         w.CheckBox1->setChecked(true);
       },
       "02 01 0c 00 01 80 6b 0a 00 01 %% 03", "Błąd 86: Kasjer niezaprogramowany"},
      {"shift, zero records", make<TWykonywanieRaportuZmianowegoSprzedazy>(),
       [](ReportWindow& w) { w.ZeroRecords[1]->setChecked(true); },
       "02 01 0c 00 01 00 7a 01 00 00 %% 03", ""},
      {"discounts, zeroing", make<TWykonywanieRaportuRabatow>(),
       [](ReportWindow& w) { w.CheckBox2->setChecked(true); },
       "02 01 0c 00 01 00 72 00 01 00 %% 03", ""},
      {"packaging", make<TWykonywanieRaportuOpakowan>(), none,
       "02 01 0c 00 01 00 61 00 00 00 %% 03", ""},
      {"payment forms", make<TWykonywanieRaportuFormPlatnosci>(), none,
       "02 01 0c 00 01 00 66 00 00 00 %% 03", ""},
      {"goods groups, both", make<TWykonywanieRaportuGrupTowarowych>(),
       [](ReportWindow& w) {
         w.ZeroRecords[1]->setChecked(true);
         w.CheckBox2->setChecked(true);
       },
       "02 01 0c 00 01 00 67 01 01 00 %% 03", ""},
      {"fixed texts", make<TWykonywanieRaportuNapisowStalych>(), none,
       "02 01 0a 00 01 00 77 01 %% 03", ""},
      {"VAT rates", make<TWykonywanieRaportuStawekPTU>(), none, "02 01 0a 00 01 00 76 01 %% 03",
       ""},
      {"register state", make<TWykonywanieRaportuStanuKasy>(), none,
       "02 01 0a 00 01 00 74 01 %% 03", ""},
      {"quick keys", make<TWykonywanieRaportuKlawiszySzybkich>(), none,
       "02 01 0a 00 01 00 68 01 %% 03", ""},
  };
  // Each case builds a fresh dialog on the shared link, so one case's field values cannot leak
  // into the next.
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto w = c.make(link);
    // Showing comes before c.set because showing resets fields such as the cashier and the month.
    // Set first, the case's values would be overwritten.
    w->show();
    c.set(*w);
    // Clears received, paper and prompts after the setup, so only traffic caused by the click is
    // judged.
    clear();
    w->Button1->click();
    if (*c.frame) {
      // Exactly one frame per order: a dialog that sent twice, or sent nothing, fails here before
      // the comparison.
      ASSERT_EQ(received.size(), 1);
      QByteArray got = received.last();
      // In the spaced hex, the last five characters are the checksum's two digits, a space and the
      // final byte. Replacing two characters at size()-5 turns a frame ending "xx 03" into "%%
      // 03", matching the table.
      got.replace(got.size() - 5, 2, "%%");  // the checksum; the command tests check it
      EXPECT_EQ(got, QByteArray(c.frame));
      // Carried out by the register: printed, or refused with the register's reason.
      if (*c.message) {
        // The register refused a frame that was sent: its reason is the only message, and nothing
        // was printed.
        EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(paper.isEmpty());
      } else {
        EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
        EXPECT_FALSE(paper.isEmpty());
      }
    } else {
      // The dialog's own check stopped the order, so not a single byte may have reached the
      // register.
      EXPECT_TRUE(received.isEmpty());
      EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(c.message)});
    }
  }
}

// Each dialog's default order, carried out by the register: the report on its
// paper, then a refusal, a paper-out and silence as the user sees them.
TEST_F(ReportWindowTest, EveryReportPrintsAndEveryFailureIsShown) {
  for (const Dialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    const auto w = d.make(link);
    w->show();
    clear();
    w->Button1->click();
    EXPECT_FALSE(paper.isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    // Dialogs whose closesAfterSending is set are hidden after a successful order; the others stay
    // on screen. Each later step shows the window again before clicking.
    EXPECT_EQ(w->isVisible(), !w->member().closesAfterSending);

    w->show();
    clear();
    // Arms the simulated register's error fault. The refusal must reach the user as a single
    // message carrying the register's number and text.
    engine.faults().error.arm(1, 86);
    w->Button1->click();
    EXPECT_EQ(prompts.messages(), QStringList{"Błąd 86: Kasjer niezaprogramowany"});

    w->show();
    clear();
    engine.faults().paperOut = true;
    // Queues a No for the paper-out question, so the order is abandoned. The fault is reset right
    // after the click so the next step starts with paper.
    prompts.answerNo();
    w->Button1->click();
    engine.faults().paperOut = false;
    // Two prompts in order: the question, then the notice that the user broke off the exchange.
    // Nothing prints.
    EXPECT_EQ(prompts.texts(), (QStringList{"Brak papieru! Kontynuować?",
                                            "Komunikacja przerwana przez użytkownika."}));
    EXPECT_TRUE(paper.isEmpty());

    w->show();
    clear();
    // The register stops answering; the user must get the no-communication message rather than a
    // hang or a register error.
    engine.faults().silence.arm();
    w->Button1->click();
    EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji."});
  }
}

TEST_F(ReportWindowTest, ShowingSetsTheCashierAndTheModesGreyTheOtherBoxes) {
  TWykonywanieRaportuKasjera cashier(link);
  cashier.show();
  cashier.ComboBox1->setCurrentIndex(4);
  // Hiding and showing again must put the cashier back to the first entry, discarding the index
  // chosen before.
  cashier.hide();
  cashier.show();
  EXPECT_EQ(cashier.ComboBox1->currentIndex(), 0);

  TWykonywanieRaportuOkresowego periodic(link, [] { return QDate(2027, 1, 20); });
  periodic.show();
  // January: December of the year before; the pickers from the 1st to today.
  EXPECT_EQ(periodic.MaskEdit1->text(), "12-2026");
  EXPECT_EQ(periodic.DateTimePicker1->date(), QDate(2027, 1, 1));
  EXPECT_EQ(periodic.DateTimePicker2->date(), QDate(2027, 1, 20));
  EXPECT_TRUE(periodic.GroupBox1->isEnabled());
  EXPECT_FALSE(periodic.GroupBox2->isEnabled());
  EXPECT_FALSE(periodic.GroupBox3->isEnabled());
  // Switching to the numbers mode enables only the numbers group; the monthly group goes grey.
  periodic.RadioButton3->setChecked(true);
  EXPECT_FALSE(periodic.GroupBox1->isEnabled());
  EXPECT_TRUE(periodic.GroupBox3->isEnabled());
  EXPECT_EQ(periodic.windowTitle(), "Wykonywanie raportu okresowego");

  TWykonywanieRaportuBazyZPTU base(link);
  // The window title and the label differ in wording, and the test pins both exactly as the dialog
  // sets them.
  EXPECT_EQ(base.windowTitle(), "Wykonywanie raporty bazy z PTU");
  EXPECT_EQ(base.Label1->text(), "Wykonywanie raportu bazy PTU");
  EXPECT_EQ(base.Zeroing[0], nullptr);  // only sales asks about zeroing
  TWykonywanieRaportuGrupTowarowych groups(link);
  EXPECT_EQ(qobject_cast<QGroupBox*>(groups.ZeroRecords[0]->parent())->title(),
            "Drukować rekordy zerowe? ");
}

// An answer left on the line by an earlier exchange is discarded before the
// order, so it is never taken for the register's answer to the report.
TEST_F(ReportWindowTest, AnAnswerLeftOnTheLineIsNotTakenForTheReportsAnswer) {
  // A cashier report the register refuses, its answer never read.
  auto leaveRefusal = [this] {
    ReportRequest r;
    r.report = ReportCommand::Cashier;
    r.first = 5;
    ASSERT_EQ(link.SendFrame(ReportFrame(link.RegisterAddress, r)), 0);
    // Advances the virtual clock, giving the simulated register time to put its refusal on the
    // line before the dialog's order.
    clock.sleep(50);
  };
  TWykonywanieRaportuStanuKasy state(link);
  TRaportObrotuGrup turnover(link, [] { return QDate(2026, 12, 12); });
  state.show();
  turnover.show();
  // The state report and the group turnover dialog are each checked, so both send paths must
  // discard a leftover answer before their own order.
  for (QPushButton* order : {state.Button1, turnover.Button1}) {
    leaveRefusal();
    clear();
    order->click();
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_FALSE(paper.isEmpty());
  }
}

// A register that stays busy: a line that turns to noise is no answer, and
// after five minutes the user may stop waiting (the exact bound is the link
// test's; here the dialog's side of it).
TEST_F(ReportWindowTest, NoiseDuringTheBusyWaitIsNoAnswerAndTheUserMayStopWaiting) {
  TWykonywanieRaportuStanuKasy w(link);
  w.show();

  // With a minute of busy time and noise where the busy frames should be, the wait ends with the
  // no-communication message instead of waiting the full minute.
  engine.faults().busyMs = 60000;
  engine.faults().lineNoise = true;
  clear();
  w.Button1->click();
  EXPECT_EQ(prompts.texts(), QStringList{"Brak komunikacji."});
  EXPECT_TRUE(paper.isEmpty());

  // An hour of busy time is past the point where the dialog asks whether to keep waiting.
  // Answering No must end the order with that single question, not with a silence message.
  engine.faults().busyMs = 60 * 60000;
  engine.faults().lineNoise = false;
  clear();
  prompts.answerNo();
  w.Button1->click();
  // Not confirmed, and not reported as silence either.
  EXPECT_EQ(prompts.texts(),
            QStringList{QString::fromUtf8("Kasa nadal zgłasza zajętość. Czekać dalej?")});
  EXPECT_TRUE(paper.isEmpty());
}

class TurnoverReportTest : public ReportsFixture {};

TEST_F(TurnoverReportTest, MonthsAndYearsGoInOrderAndAYearThatIsNoNumberStops) {
  // A day-first date format once gave the year field "10.1"; the year is the year.
  const QLocale before;
  // The default locale is switched to Polish only while the dialog is built, because construction
  // fills the year fields from today. It is restored before anything else runs.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  TRaportObrotuGrup w(link, [] { return QDate(2026, 12, 12); });
  QLocale::setDefault(before);
  w.show();
  // Both year fields start at today's year, and the first combo starts at the first month.
  EXPECT_EQ(w.Edit1->text(), "2026");
  EXPECT_EQ(w.Edit2->text(), "2026");
  EXPECT_EQ(w.ComboBox1->currentText(), "Styczeń");

  w.ComboBox1->setCurrentIndex(2);
  w.Edit1->setText("2013");
  w.ComboBox2->setCurrentIndex(1);
  w.Edit2->setText("2014");
  w.CheckBox1->setChecked(true);
  w.CheckBox2->setChecked(true);
  // The radio button is changed here but has no place in the frame; the slice checked below shows
  // the frame is the same either way.
  w.RadioButton2->setChecked(true);  // not sent
  clear();
  w.Button1->click();
  ASSERT_EQ(received.size(), 1);
  // In spaced hex each byte takes three characters, so this skips seven bytes and takes nine,
  // dropping the final space.
  EXPECT_EQ(received.last().mid(7 * 3, 9 * 3 - 1), "03 dd 07 02 de 07 01 01 74");
  EXPECT_TRUE(paper.contains(QString::fromUtf8("OBROTU GRUP TOWAROWYCH"))) << paper.toStdString();
  EXPECT_TRUE(prompts.shown().isEmpty());
  // Unlike dialogs marked closesAfterSending, this window stays open after a successful order.
  EXPECT_TRUE(w.isVisible());

  // A year that is not a number stops the order with a date message before any frame is sent.
  w.Edit2->setText("20x4");
  clear();
  w.Button1->click();
  EXPECT_TRUE(received.isEmpty());
  EXPECT_EQ(prompts.messages(), QStringList{"Błędna data"});

  w.Edit2->setText("2014");
  engine.faults().error.arm(1, 86);
  clear();
  w.Button1->click();
  EXPECT_EQ(prompts.messages(), QStringList{"Błąd 86: Kasjer niezaprogramowany"});

  // Silence after the refusal: the message must be the no-communication one, and nothing may be
  // printed.
  engine.faults().silence.arm();
  clear();
  w.Button1->click();
  EXPECT_EQ(prompts.messages(), QStringList{"Brak komunikacji."});
  EXPECT_TRUE(paper.isEmpty());
}

}  // namespace
