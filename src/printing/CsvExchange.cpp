/*
 * Runs the CSV export and import of base tables through the session's prompts. Each action first
 * checks that a base is open, then asks for a file and hands the bytes to table_exchange. An
 * export goes through whole_file, so a failed write leaves any earlier file in place. An import
 * marks the session modified only when it succeeds.
 */
#include "printing/CsvExchange.h"

#include <QDir>
#include <QFileInfo>

#include "image/TDatabaseImage.h"
#include "platform/Prompts.h"
#include "platform/WholeFile.h"

namespace te = table_exchange;

namespace {

// The same filter and suffix serve both the save and the open dialog.
FileDialogRequest CsvDialog(const QString& title) {
  FileDialogRequest r;
  r.title = title;
  r.filter = QStringLiteral("Pliki CSV (*.csv)");
  r.defaultSuffix = QStringLiteral("csv");
  return r;
}

}  // namespace

CsvExchange::CsvExchange(const EditorSession& session, std::function<QString()> basePath)
    : s_(session), basePath_(std::move(basePath)) {}

// Without a base, shows kNoBaseMessage and goes no further.
bool CsvExchange::HasBaseOrSays() {
  if (HasBase(s_.State())) return true;
  s_.prompts.showMessage(QString::fromUtf8(kNoBaseMessage), {}, PromptIcon::Information);
  return false;
}

QString CsvExchange::ExportTable(te::Table table) {
  if (!HasBaseOrSays()) return {};
  const te::TableSpec& spec = te::Spec(table);
  // Made before any dialog, so what is written is what was there on the click.
  const QByteArray bytes = te::Export(s_.image.Bytes(), table);
  FileDialogRequest request = CsvDialog(QStringLiteral("Eksport bazy do pliku CSV"));
  // With no basePath function, the proposed name is built from an empty base.
  request.proposedName = te::ProposedName(basePath_ ? basePath_() : QString(), table);
  const QString chosen = s_.prompts.chooseSaveFile(request);
  if (chosen.isEmpty()) return {};
  // Made absolute so that the existing-file question and the write name the same file.
  const QString path = QFileInfo(chosen).absoluteFilePath();
  if (QFileInfo::exists(path) &&
      !s_.prompts.askYesNo(QStringLiteral("Plik ") + QDir::toNativeSeparators(path) +
                               QStringLiteral(" już istnieje. Kontynuować? "),
                           {}, PromptIcon::Warning))
    return {};
  // A failed write leaves any earlier file at that path untouched.
  if (!whole_file::Written(path, bytes)) {
    s_.prompts.showMessage(QString::fromUtf8(te::kWriteError), {}, PromptIcon::Error);
    return {};
  }
  return QString::fromUtf8(spec.exported);
}

QString CsvExchange::ImportFile() {
  if (!HasBaseOrSays()) return {};
  const QString path =
      s_.prompts.chooseOpenFile(CsvDialog(QStringLiteral("Import bazy z pliku CSV")));
  if (path.isEmpty()) return {};
  QString problem;
  const auto bytes = te::ReadFile(path, &problem);
  if (!bytes) {
    s_.prompts.showMessage(problem, {}, PromptIcon::Error);
    return {};
  }
  const te::ImportResult result = te::ImportInto(s_.image, *bytes);
  if (!result.ok()) {
    s_.prompts.showMessage(result.error, {}, PromptIcon::Warning);
    return {};
  }
  // The session is marked modified only after ImportInto reports success.
  s_.MarkModified();
  return QString::fromUtf8(result.spec->imported);
}
