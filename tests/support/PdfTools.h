#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// PDF files as poppler and zbar see them (poppler-utils, zbar-tools).
namespace pdf_tools {

// Pages of the file, or -1 when pdfinfo cannot read it.
int Pages(const QString& path);
// Its text laid out as on the page (pdftotext -layout).
QString Text(const QString& path);
// Page `page` (from 1) at dpi, in grey without smoothing, so what was drawn on
// whole pixels at that resolution stays on them; only `area` when given
// (pdftoppm -x -y -W -H). A null image when pdftoppm fails.
QImage Render(const QString& path, int page, int dpi, const QRect& area = {});
// What zbarimg reads in the image, one entry per symbol; `symbology` is zbar's
// name ("code128", "ean13"), empty for any.
QStringList Barcodes(const QImage& image, const QString& symbology = QStringLiteral("code128"));

}  // namespace pdf_tools
