/*
 * Runs the command-line tools pdfinfo, pdftotext, pdftoppm and zbarimg through QProcess, so tests
 * can check page counts, text, rendered pixels and barcodes in generated PDFs. Every call goes
 * through Run, which waits for the tool and returns its standard output. No function reports why a
 * tool failed; failure shows only as -1, an empty string, a null image or empty lists. Render and
 * the image overload of Barcodes work in temporary directories and build on RenderTo and the
 * file-list Barcodes.
 */
#include "support/PdfTools.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace pdf_tools {
namespace {

// Returns empty output when the tool cannot be started or takes longer than 120 s; the exit code
// is not checked, so whatever was written to standard output is returned.
QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(120000)) return {};
  return p.readAllStandardOutput();
}

}  // namespace

int Pages(const QString& path) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                     .match(QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {path})));
  // -1 when pdfinfo prints no "Pages:" line, as when it cannot run.
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString Text(const QString& path) {
  return QString::fromUtf8(
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

bool RenderTo(const QString& path, int page, int dpi, const QRect& area, const QString& png) {
  QString prefix = png;
  // With -singlefile, pdftoppm adds ".png" to the prefix it is given, so the suffix is removed
  // here first.
  if (prefix.endsWith(QStringLiteral(".png"))) prefix.chop(4);
  QStringList args{
      QStringLiteral("-f"),        QString::number(page), QStringLiteral("-l"),
      QString::number(page),       QStringLiteral("-r"),  QString::number(dpi),
      QStringLiteral("-gray"),     QStringLiteral("-aa"), QStringLiteral("no"),
      QStringLiteral("-aaVector"), QStringLiteral("no"),  QStringLiteral("-singlefile"),
      QStringLiteral("-png")};
  // The crop is given in pixels at the chosen dpi; an empty area renders the whole page.
  if (!area.isEmpty())
    args << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y")
         << QString::number(area.y()) << QStringLiteral("-W") << QString::number(area.width())
         << QStringLiteral("-H") << QString::number(area.height());
  args << path << prefix;
  // Removing an old file first means the file found afterwards must have come from this run.
  QFile::remove(prefix + QStringLiteral(".png"));
  Run(QStringLiteral("pdftoppm"), args);
  return QFileInfo::exists(prefix + QStringLiteral(".png"));
}

QImage Render(const QString& path, int page, int dpi, const QRect& area) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("page.png"));
  // The image is loaded before dir is deleted on return.
  return RenderTo(path, page, dpi, area, png) ? QImage(png) : QImage();
}

QStringList Barcodes(const QImage& image, const QString& symbology) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("band.png"));
  if (image.isNull() || !image.save(file)) return {};
  // Called with a one-file list, so front() always exists.
  return Barcodes(QStringList{file}, symbology).front();
}

std::vector<QStringList> Barcodes(const QStringList& pngFiles, const QString& symbology) {
  // One list per input file, in the same order, so results line up with pngFiles even for files
  // with no barcode.
  std::vector<QStringList> found(size_t(pngFiles.size()));
  if (pngFiles.isEmpty()) return found;
  QStringList args{QStringLiteral("--xml"), QStringLiteral("-q")};
  if (!symbology.isEmpty())
    args << QStringLiteral("-Sdisable") << QStringLiteral("-S%1.enable").arg(symbology);
  args << pngFiles;
  // <source href="file"><index num="0"><symbol ...><data>…</data></symbol>…
  QXmlStreamReader xml(Run(QStringLiteral("zbarimg"), args));
  qsizetype source = -1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QStringLiteral("source")) {
      // Data that follows a source whose href is not among the input files gets index -1 and is
      // skipped.
      source = pngFiles.indexOf(xml.attributes().value(QStringLiteral("href")).toString());
    } else if (xml.name() == QStringLiteral("data") && source >= 0) {
      found[size_t(source)] << xml.readElementText();
    }
  }
  return found;
}

}  // namespace pdf_tools
