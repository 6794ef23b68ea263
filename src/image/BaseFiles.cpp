/*
 * Keeps the state of the base being edited and moves base files into and out of the working copy
 * held by TDatabaseImage. Opening reads and checks a whole file, then loads it into the working
 * copy, falling back to the previously open file on failure. Saving writes the image's bytes to a
 * file the user chooses. The modified flag is set by AcceptNewBase and MarkModified and cleared
 * only by a successful save. AskSaveChanges and ConfirmExit ask about saving only while a base is
 * open and modified, and each change of base is reported to ConnectionTracker.
 */
#include "image/BaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include "image/NewImage.h"
#include "image/WorkingFolder.h"
#include "platform/WholeFile.h"

namespace {

const QString kAskSave = QStringLiteral("Czy chcesz zapisać zmiany w aktualnie edytowanej bazie?");
const QString kKeptBase = QStringLiteral(" Aktualna baza pozostaje bez zmian.");

QString Shown(const QString& path) {
  return QDir::toNativeSeparators(path);
}

// Gives the Polish plural for a byte count. 1 gives "bajt". A last digit of 2 to 4, outside 12 to
// 14, gives "bajty", so 22 is "bajty" but 12 is "bajtów". Every other count, 0 and 5 included,
// gives "bajtów".
QString BytesWord(qint64 n) {
  const qint64 tens = n % 100;
  if (n == 1) return QStringLiteral("bajt");
  if (n % 10 >= 2 && n % 10 <= 4 && (tens < 12 || tens > 14)) return QStringLiteral("bajty");
  return QStringLiteral("bajtów");
}

}  // namespace

// Only regular files are opened, so a folder or a pipe never blocks or half-loads.
bool BaseFiles::ReadBaseFile(const QString& path, QByteArray& content, QString& problem) {
  // The checks run in this order: folder, missing, not a regular file, wrong size. Each one sets
  // its own message and stops.
  const QFileInfo info(path);
  if (info.isDir()) {
    problem = QStringLiteral("„%1” jest folderem, a nie plikiem bazy danych.").arg(Shown(path));
    return false;
  }
  if (!info.exists()) {
    problem = QStringLiteral("Nie można odczytać pliku „%1”: plik nie istnieje.").arg(Shown(path));
    return false;
  }
  if (!info.isFile()) {
    problem = QStringLiteral("„%1” nie jest zwykłym plikiem, więc nie może być bazą danych.")
                  .arg(Shown(path));
    return false;
  }
  if (info.size() != TDatabaseImage::kSize) {
    problem = QStringLiteral(
                  "Plik „%1” nie jest plikiem bazy danych: ma %2 %3, a plik bazy "
                  "danych ma dokładnie %4 bajtów.")
                  .arg(Shown(path))
                  .arg(info.size())
                  .arg(BytesWord(info.size()))
                  .arg(TDatabaseImage::kSize);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("Nie można odczytać pliku „%1”.").arg(Shown(path));
    return false;
  }
  // Asking for one byte more than the size catches a file that grew after the size check, because
  // the read then returns too much.
  content = file.read(TDatabaseImage::kSize + 1);
  if (content.size() != TDatabaseImage::kSize) {
    problem = QStringLiteral("Nie można odczytać całego pliku „%1”.").arg(Shown(path));
    return false;
  }
  return true;
}

// Written beside the target and put in its place only when complete, so a
// failed save leaves the old file as it was.
bool BaseFiles::WriteBaseFile(const QString& path, const QByteArray& image, QString& problem) {
  // An image of the wrong size is never written and is reported as a write error.
  const whole_file::Result r = image.size() == TDatabaseImage::kSize
                                   ? whole_file::Write(path, image)
                                   : whole_file::Result::NotWritten;
  if (r == whole_file::Result::NotOpened)
    problem = QStringLiteral("Nie mogę otworzyć pliku docelowego");
  else if (r == whole_file::Result::NotWritten)
    problem = QStringLiteral("Wystąpił błąd zapisu");
  return r == whole_file::Result::Written;
}

BaseFiles::BaseFiles(TDatabaseImage& image, ConnectionTracker& connection, Prompts& prompts,
                     QString startupFolder)
    : image_(image),
      connection_(connection),
      prompts_(prompts),
      startupFolder_(std::move(startupFolder)),
      currency_(QString::fromLatin1(new_image::kDefaultCurrency)) {
  // Working-copy failures from the image are shown as a warning through prompts. The destructor
  // removes this handler, so the image never calls into a destroyed BaseFiles.
  image_.SetWorkingCopyFailureHandler(
      [this] { Show(QString::fromUtf8(kWorkingCopyFailed), PromptIcon::Warning); });
}

BaseFiles::~BaseFiles() {
  image_.SetWorkingCopyFailureHandler({});
}

void BaseFiles::Show(const QString& text, PromptIcon icon) {
  prompts_.showMessage(text, QString::fromLatin1(kCaption), icon);
}

bool BaseFiles::CreateNewImage(quint8 formatByte) {
  // The old image is closed first, so after a failure no base is open and the tracker is told the
  // new base failed.
  image_.Close();
  if (!image_.Open(working_folder::WorkingCopyPath()) ||
      !image_.Replace(new_image::Build(formatByte, currency_))) {
    image_.Close();
    serviceBase_ = false;
    connection_.NewBaseFailed();
    return false;
  }
  serviceBase_ = false;
  connection_.NewBaseCreated();
  return true;
}

bool BaseFiles::CreateStartupBase() {
  // Unlike AcceptNewBase, this leaves modified_ false, so an untouched startup base does not ask
  // to be saved on exit.
  if (!CreateNewImage()) return false;
  baseName_ = QString::fromLatin1(kUnnamed);
  basePath_.clear();
  return true;
}

BaseFiles::NewBaseResult BaseFiles::AcceptNewBase(const QString& name, const QString& symbol) {
  if (name.isEmpty()) return NewBaseResult::EmptyName;
  // The file dialogs may have changed the current folder, so it is put back before the new base is
  // built.
  RestoreStartupFolder();
  currency_ = new_image::PadCurrencySymbol(symbol);
  baseName_ = name;
  basePath_.clear();
  if (!CreateNewImage()) {
    Show(QStringLiteral("Nie udało się utworzyć nowej bazy"), PromptIcon::Error);
    return NewBaseResult::Failed;
  }
  // A new base counts as unsaved, so leaving it asks about saving.
  modified_ = true;
  return NewBaseResult::Created;
}

bool BaseFiles::AskSaveChanges() {
  if (!HasBase(State()) || !modified_) return true;
  switch (prompts_.askYesNoCancel(kAskSave, QString::fromLatin1(kCaption))) {
    // A cancelled save dialog still lets the command go on, because only Failed stops it.
    case PromptAnswer::Yes: return SaveBaseFile() != SaveResult::Failed;
    case PromptAnswer::No: return true;
    default: return false;
  }
}

bool BaseFiles::LoadIntoWorkingCopy(const QByteArray& content) {
  const QString target = working_folder::WorkingCopyPath();
  // This holds the file the image had open, or is empty when none was open.
  const QString previous = image_.IsOpen() ? image_.Path() : QString();
  if (previous == target) {
    // Replace puts the previous content back itself when the file refuses.
    if (image_.Replace(content)) return true;
    // When Replace fails and the image then reports Failed, the tracker is told the base is gone.
    if (image_.Failed()) connection_.BaseClosed();
    return false;
  }
  // Open closes the previous file first. If opening or filling the working copy fails, the
  // previous file is reopened, which reads its content back into memory.
  if (image_.Open(target) && image_.Replace(content)) return true;
  // The previous base is untouched in its own file: take it back.
  if (previous.isEmpty() || !image_.Open(previous)) {
    // With no previous file, or one that cannot be reopened, the image is closed and reported
    // closed.
    image_.Close();
    connection_.BaseClosed();
  }
  return false;
}

bool BaseFiles::OpenBaseFile() {
  if (!AskSaveChanges()) return false;
  FileDialogRequest request;
  request.title = QStringLiteral("Otwórz plik bazy danych");
  request.filter = QStringLiteral("Plik bazy danych (*.bkf)");
  request.defaultSuffix = QStringLiteral("bkf");
  const QString path = prompts_.chooseOpenFile(request);
  if (path.isEmpty()) return false;

  QByteArray content;
  QString problem;
  // A rejected file leaves the current base as it was, which the added sentence tells the user.
  if (!ReadBaseFile(path, content, problem)) {
    Show(problem + kKeptBase, PromptIcon::Error);
    return false;
  }
  if (!LoadIntoWorkingCopy(content)) {
    Show(QStringLiteral("Wystąpił błąd odczytu"), PromptIcon::Error);
    return false;
  }
  baseName_ = QFileInfo(path).fileName();
  basePath_ = QFileInfo(path).absoluteFilePath();
  // The service flag and the currency symbol are taken from the loaded bytes; a base without a
  // symbol gets the default currency.
  serviceBase_ = new_image::IsServiceImage(image_.Bytes());
  const QString symbol = new_image::CurrencySymbolOf(image_.Bytes());
  currency_ = symbol.isEmpty() ? QString::fromLatin1(new_image::kDefaultCurrency) : symbol;
  connection_.BaseFileOpened();
  return true;
}

BaseFiles::SaveResult BaseFiles::SaveBaseFile() {
  // Checked before anything is asked or created: there is nothing to save. A
  // working copy behind memory is no reason to refuse: memory is saved.
  if (image_.Failed()) {
    Show(QStringLiteral("Plik z bazą nie jest otwarty."), PromptIcon::Error);
    connection_.SaveFoundImageClosed();
    return SaveResult::Failed;
  }
  FileDialogRequest request;
  request.title = QStringLiteral("Zapisz bazę danych do pliku");
  request.filter = QStringLiteral("Baza danych Orvi Duna (*.bkf)");
  request.defaultSuffix = QStringLiteral("bkf");
  request.proposedName = baseName_;
  const QString chosen = prompts_.chooseSaveFile(request);
  if (chosen.isEmpty()) return SaveResult::Cancelled;
  const QString path = QFileInfo(chosen).absoluteFilePath();
  // Replacing the working copy would leave the image writing into the old,
  // unlinked file.
  if (QFileInfo(path).canonicalFilePath() == QFileInfo(image_.Path()).canonicalFilePath()) {
    Show(QStringLiteral("Plik %1 jest kopią roboczą programu. Wybierz inny plik.").arg(Shown(path)),
         PromptIcon::Error);
    return SaveResult::Failed;
  }
  // Declining to overwrite an existing file counts as a cancel, not a failure.
  if (QFileInfo::exists(path) &&
      !prompts_.askYesNo(
          QStringLiteral("Plik ") + Shown(path) + QStringLiteral(" już istnieje. Kontynuować? "),
          QString::fromLatin1(kCaption), PromptIcon::Warning))
    return SaveResult::Cancelled;

  QString problem;
  if (!WriteBaseFile(path, image_.Bytes(), problem)) {
    Show(problem, PromptIcon::Error);
    return SaveResult::Failed;
  }
  Show(QStringLiteral("Zapisano plik ") + Shown(path), PromptIcon::Information);
  baseName_ = QFileInfo(path).fileName();
  basePath_ = path;
  // After a successful save, the name and path follow the new file, the image position goes back
  // to 0 and the modified flag is cleared.
  image_.Seek(0);
  saved_ = true;
  modified_ = false;
  return SaveResult::Saved;
}

bool BaseFiles::ConfirmExit() {
  if (!HasBase(State()) || !modified_) return true;
  switch (prompts_.askYesNoCancel(kAskSave, QString::fromLatin1(kCaption))) {
    case PromptAnswer::Yes:
      // saved_ is cleared first, so only a save that really wrote the file lets the program end.
      // Unlike in AskSaveChanges, a cancelled save dialog here also keeps the program running.
      saved_ = false;
      SaveBaseFile();
      return saved_;
    case PromptAnswer::No: return true;
    default: return false;
  }
}
