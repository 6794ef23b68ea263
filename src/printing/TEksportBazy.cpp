/*
 * Offers one table of te::Tables() for export, or a CSV file for import, and hands both to
 * CsvExchange. The text returned by CsvExchange is shown under the button that was used. Combo
 * items are added in the order of Tables(), so the current index picks the spec. Both statuses are
 * cleared on each showing and before each action, so only the latest result is visible.
 */
#include "printing/TEksportBazy.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/WindowRules.h"

namespace te = table_exchange;

namespace {

// A status line keeps its height while empty, so nothing below it moves.
QLabel* StatusLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  // One font line of minimum height keeps the layout still while the label is empty.
  l->setMinimumHeight(l->fontMetrics().height());
  return l;
}

}  // namespace

TEksportBazy::TEksportBazy(const EditorSession& session, std::function<QString()> basePath,
                           QWidget* parent)
    : QDialog(parent), exchange_(session, std::move(basePath)) {
  setWindowTitle(QStringLiteral("Eksport bazy danych"));
  auto* root = new QVBoxLayout(this);
  Label1 = window_rules::Title(QStringLiteral("Eksport bazy do pliku CSV"), this);
  root->addWidget(Label1);

  Label2 = new QLabel(QStringLiteral("&Wybierz bazę, którą chcesz wyeksportować:"), this);
  ComboBox1 = new QComboBox(this);
  // Item i corresponds to Tables()[i]; Button1Click relies on this order.
  for (const te::TableSpec& spec : te::Tables()) ComboBox1->addItem(QString::fromUtf8(spec.entry));
  ComboBox1->setCurrentIndex(0);
  Label2->setBuddy(ComboBox1);
  root->addWidget(Label2);
  root->addWidget(ComboBox1);

  Button1 = new QPushButton(QStringLiteral("&Eksportuj bazę"), this);
  Button1->setDefault(true);
  LabelEksport = StatusLabel(this);
  Button2 = new QPushButton(QStringLiteral("&Importuj bazę"), this);
  // Export is the default button and import is not auto-default, so Enter exports.
  Button2->setAutoDefault(false);
  LabelImport = StatusLabel(this);
  root->addSpacing(8);
  root->addWidget(Button1);
  root->addWidget(LabelEksport);
  root->addSpacing(8);
  root->addWidget(Button2);
  root->addWidget(LabelImport);
  root->addStretch();

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  setMinimumWidth(360);
}

void TEksportBazy::ClearStatus() {
  LabelEksport->clear();
  LabelImport->clear();
}

void TEksportBazy::showEvent(QShowEvent* event) {
  ClearStatus();
  ComboBox1->setFocus();
  QDialog::showEvent(event);
}

void TEksportBazy::Button1Click() {
  ClearStatus();
  // An index of -1 (no current item) becomes 0.
  const int i = std::max(0, ComboBox1->currentIndex());
  LabelEksport->setText(exchange_.ExportTable(te::Tables()[size_t(i)].id));
}

void TEksportBazy::Button2Click() {
  ClearStatus();
  // The status text comes from CsvExchange::ImportFile.
  LabelImport->setText(exchange_.ImportFile());
}
