#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// PDF files as poppler and zbar see them (poppler-utils, zbar-tools).
namespace pdf_tools {

// Pages of the file, or -1 when pdfinfo cannot read it.
int Pages(const QString& path);
// Its text laid out as on the page (pdftotext -layout).
QString Text(const QString& path);
// Page `page` (from 1) at dpi, in grey without smoothing, so what was drawn on
// whole pixels at that resolution stays on them; only `area` when given
// (pdftoppm -x -y -W -H). RenderTo writes it as the PNG file png and says
// whether pdftoppm made it; Render gives the image (null when it failed).
bool RenderTo(const QString& path, int page, int dpi, const QRect& area, const QString& png);
QImage Render(const QString& path, int page, int dpi, const QRect& area = {});
// What zbarimg reads in the image, one entry per symbol; `symbology` is zbar's
// name ("code128", "ean13"), empty for any.
QStringList Barcodes(const QImage& image, const QString& symbology = QStringLiteral("code128"));
// The same for many PNG files in one run of zbarimg, in the files' order.
std::vector<QStringList> Barcodes(const QStringList& pngFiles,
                                  const QString& symbology = QStringLiteral("code128"));

}  // namespace pdf_tools
