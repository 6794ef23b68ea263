#include "support/PdfTools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pdf_tools {
namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput();
}

}  // namespace

int Pages(const QString& path) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                     .match(QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {path})));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString Text(const QString& path) {
  return QString::fromUtf8(
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

QImage Render(const QString& path, int page, int dpi, const QRect& area) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  QStringList args{
      QStringLiteral("-f"),        QString::number(page), QStringLiteral("-l"),
      QString::number(page),       QStringLiteral("-r"),  QString::number(dpi),
      QStringLiteral("-gray"),     QStringLiteral("-aa"), QStringLiteral("no"),
      QStringLiteral("-aaVector"), QStringLiteral("no"),  QStringLiteral("-singlefile"),
      QStringLiteral("-png")};
  if (!area.isEmpty())
    args << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y")
         << QString::number(area.y()) << QStringLiteral("-W") << QString::number(area.width())
         << QStringLiteral("-H") << QString::number(area.height());
  args << path << prefix;
  Run(QStringLiteral("pdftoppm"), args);
  return QImage(prefix + QStringLiteral(".png"));
}

QStringList Barcodes(const QImage& image, const QString& symbology) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("band.png"));
  if (image.isNull() || !image.save(file)) return {};
  QStringList args{QStringLiteral("--raw"), QStringLiteral("-q")};
  if (!symbology.isEmpty())
    args << QStringLiteral("-Sdisable") << QStringLiteral("-S%1.enable").arg(symbology);
  args << file;
  const QString out = QString::fromLatin1(Run(QStringLiteral("zbarimg"), args));
  return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace pdf_tools
