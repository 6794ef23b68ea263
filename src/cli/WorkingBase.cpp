#include "cli/WorkingBase.h"

#include "image/BaseFiles.h"

namespace cli {

namespace {
const char* const kWorkingCopy = "BDTemp.bdt";
}

bool WorkingBase::Open(const QString& path, QString* problem) {
  path_ = path;
  QByteArray content;
  if (!BaseFiles::ReadBaseFile(path, content, *problem)) return false;
  if (!folder_.isValid() || !image_.Open(folder_.filePath(QString::fromLatin1(kWorkingCopy))) ||
      !image_.Replace(content)) {
    *problem = QStringLiteral("Wystąpił błąd odczytu");
    return false;
  }
  return true;
}

bool WorkingBase::Save(QString* problem) {
  // Saved from memory, which holds every edit even when the working copy
  // could not take one.
  if (image_.Failed()) {
    *problem = QStringLiteral("Wystąpił błąd zapisu");
    return false;
  }
  return BaseFiles::WriteBaseFile(path_, image_.Bytes(), *problem);
}

}  // namespace cli
