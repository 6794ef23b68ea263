#pragma once

#include <QString>
#include <QTemporaryDir>

#include "image/TDatabaseImage.h"

namespace cli {

// A base file worked on as the program works on its working copy: the file is
// read whole into a private working copy, the windows' logic edits that, and
// the base file is replaced, written beside and renamed, only when the whole
// command succeeded. Anything that goes wrong leaves the base file as it was.
class WorkingBase {
 public:
  // False with the window's message when the file is no base or cannot be read.
  bool Open(const QString& path, QString* problem);
  TDatabaseImage& image() { return image_; }
  const QString& path() const { return path_; }

  void MarkModified() { modified_ = true; }
  bool modified() const { return modified_; }
  // Puts the working copy into the base file; false with the reason.
  bool Save(QString* problem);

 private:
  QTemporaryDir folder_;
  TDatabaseImage image_;
  QString path_;
  bool modified_ = false;
};

}  // namespace cli
