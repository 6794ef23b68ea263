#pragma once

#include <QString>
#include <functional>

#include "editors/EditorSession.h"
#include "printing/TableExchange.h"

// The export and import buttons of "Eksport bazy danych" without the window:
// the dialogs and messages go through the prompt seam, the work through
// table_exchange. Each returns the status text to show (empty: none).
class CsvExchange {
 public:
  // basePath gives the open base file's full path, or the base's name when it
  // has no file yet.
  CsvExchange(const EditorSession& session, std::function<QString()> basePath);

  QString ExportTable(table_exchange::Table table);
  QString ImportFile();

 private:
  bool HasBaseOrSays();

  EditorSession s_;
  std::function<QString()> basePath_;
};
