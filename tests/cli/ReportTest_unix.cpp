/*
 * Checks the command-line report command against a simulated register, comparing it with the
 * report dialog ordering the same report from an in-process register. For each case the dialog's
 * controls are set as a user would leave them and its first button is clicked. The journal and
 * prompt texts that result are the expected values. Given matching arguments, the tool must exit 0
 * and print the same messages on stderr and nothing on stdout. The simulator must end with the
 * same journal. Further tests cover a refusing register, a silent register and the report list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "cli/CliFixture.h"
#include "cli/InProcessRegister.h"
#include "commands/ReportCommands.h"
#include "reports/ReportMember.h"
#include "reports/ReportWindow.h"

// duna-cli report against duna-sim, set beside the report dialog ordering the
// same report from the same register in process.
namespace {

class Report : public CliFixture {};

// One report as the tool is asked for it, paired with the dialog settings that order the same
// report.
struct ReportCase {
  QStringList args;  // after "report"
  // Returns the report descriptor the dialog is built for.
  const ReportMember& (*member)();
  std::function<void(ReportWindow&)> set;  // the dialog's controls, as a user leaves them
};

TEST_F(Report, EachReportSendsTheDialogsFramesAndReadsTheAnswerAsTheDialogDoes) {
  namespace rm = report_members;
  const ReportCase cases[] = {
      {{"okresowy"}, rm::Periodic, [](ReportWindow&) {}},
      {{"okresowy", "--od=2026-03-01", "--do=2026-03-31", "--skrocony"},
       rm::Periodic,
       [](ReportWindow& w) {
         w.RadioButton2->setChecked(true);
         w.DateTimePicker1->setDate(QDate(2026, 3, 1));
         w.DateTimePicker2->setDate(QDate(2026, 3, 31));
         // Here --skrocony pairs with CheckBox1 cleared, while the cashier case pairs --pelny with
         // it set.
         w.CheckBox1->setChecked(false);
       }},
      {{"okresowy", "--od=3", "--do=12"},
       rm::Periodic,
       [](ReportWindow& w) {
         w.RadioButton3->setChecked(true);
         w.Edit1->setText("3");
         w.Edit2->setText("12");
       }},
      {{"sprzedaz", "--grupa=3", "--zerujacy", "--zerowe"},
       rm::Sales,
       [](ReportWindow& w) {
         w.RadioButton2->setChecked(true);
         // Index 2 pairs with --grupa=3, as index 3 pairs with --kasjer=4 below.
         w.ComboBox1->setCurrentIndex(2);
         w.Zeroing[1]->setChecked(true);
         w.ZeroRecords[1]->setChecked(true);
       }},
      {{"baza-plu", "--od=10", "--do=20"},
       rm::FullPluBase,
       [](ReportWindow& w) {
         w.RadioButton3->setChecked(true);
         w.Edit1->setText("10");
         w.Edit2->setText("20");
       }},
      {{"kasjer", "--kasjer=4", "--pelny"},
       rm::Cashier,
       [](ReportWindow& w) {
         w.ComboBox1->setCurrentIndex(3);
         w.CheckBox1->setChecked(true);
       }},
      {{"rabaty", "--zerujacy"},
       rm::Discounts,
       [](ReportWindow& w) { w.CheckBox2->setChecked(true); }},
      {{"stan-kasy"}, rm::RegisterState, [](ReportWindow&) {}},
  };
  // Pre-incremented, so the eight cases use ports 21 to 28.
  int com = 20;
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    InProcessRegister w;
    w.Connect();
    {
      ReportWindow window(w.link, c.member());
      window.show();
      c.set(window);
      // The block ends right after the click, so the window is gone before Settle and the journal
      // is whole when read.
      window.Button1->click();
    }
    w.Settle();
    // Fewer than two lines means the dialog sent nothing, so its prompt texts are printed to show
    // why.
    ASSERT_GE(w.journal.size(), 2) << w.prompts.texts().join('\n').toStdString();

    Sim* sim = StartSim(++com, {"--demo"});
    ASSERT_NE(sim, nullptr);
    const Result r =
        Cli(QStringList{"report"} + c.args + QStringList{"--port", QString::number(com)});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    // Both sides are trimmed, so blank lines at the ends do not count.
    EXPECT_EQ(r.err.trimmed(), w.prompts.texts().join('\n').trimmed());
    EXPECT_TRUE(r.out.isEmpty());
    const QStringList journal =
        WaitForJournal(*sim, [&](const QStringList& l) { return l.size() >= w.journal.size(); });
    EXPECT_EQ(journal, w.journal);
  }
}

TEST_F(Report, RefusedOrSilentRegisterEndsWithTheDialogsMessageAndStatusOne) {
  // Error 93 is one the register can give any command.
  Sim* refusing = StartSim(31, {"--error", "93"});
  Sim* silent = StartSim(32, {"--silent"});
  ASSERT_TRUE(refusing && silent);
  Result r = Cli({"report", "stawki-ptu", "--port", "31"});
  EXPECT_EQ(r.exit, 1);
  // The tool prints the dialog's message for the register's error code, with status 1.
  EXPECT_TRUE(r.err.contains("Za duża zmiana godziny")) << r.err.toStdString();
  r = Cli({"report", "napisy", "--port", "32"});
  EXPECT_EQ(r.exit, 1);
  // A silent register gives exactly that message and nothing else.
  EXPECT_EQ(r.err.trimmed(), "Brak komunikacji.");
}

// --list prints each report's name at the start of a line and its options on indented lines below.
// Every name counted must resolve through ReportNamed.
TEST_F(Report, ListNamesEveryReportWithItsOptions) {
  const Result r = Cli({"report", "--list"});
  ASSERT_EQ(r.exit, 0) << r.err.toStdString();
  QStringList names;
  for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
    if (!line.startsWith(' ')) names << line.section(' ', 0, 0);
  // Fifteen names, more than the eight reports exercised above.
  EXPECT_EQ(names.size(), 15);
  for (const QString& n : names) EXPECT_TRUE(ReportNamed(n).has_value()) << n.toStdString();
  // Names are padded to a fixed column, and the options line starts at that same column.
  EXPECT_TRUE(
      r.out.contains("kasjer            Wykonywanie raportu kasjera\n"
                     "                  --kasjer=N --pelny --zerujacy\n"))
      << r.out.toStdString();
}

}  // namespace
