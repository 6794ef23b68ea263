// A CSV file of any length, encoding and content given to the import: either
// one bad line is named and nothing is written, or only the recognised
// table's exported slots change, and exporting that table and importing it
// again gives the same image.
#include <cstdlib>

#include "image/ImageLayout.h"
#include "image/NewImage.h"
#include "platform/Cp1250.h"
#include "printing/TableExchange.h"

namespace te = table_exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QByteArray base = new_image::Build(1, QStringLiteral("PLN"));
  const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

  const te::ImportResult result = te::Parse(file);
  const QByteArray applied = te::Apply(base, result);
  if (applied.size() != base.size()) std::abort();
  if (!result.ok()) {
    if (result.error.isEmpty() || !result.records.empty() || applied != base) std::abort();
    return 0;
  }
  const te::TableSpec& spec = *result.spec;
  const int from = spec.table.offset;
  const int to = spec.table.recordOffset(spec.lastSlot + 1);
  if (applied.left(from) != base.left(from) || applied.mid(to) != base.mid(to)) std::abort();
  for (const te::ImportRecord& r : result.records)
    if (r.number < 1 || r.number > spec.lastSlot || r.bytes.size() != spec.table.recordSize)
      std::abort();

  // An export is Windows-1250; a file whose bytes also read as valid UTF-8
  // of Windows-1250 characters ("Äą" is C4 B9, which UTF-8 reads as "Ĺ") is
  // read as UTF-8 on import, as spreadsheets save it. Only that ambiguity may
  // keep an export from coming back as it was.
  const QByteArray exported = te::Export(applied, spec.id);
  if (te::DecodeFile(exported) != cp1250::decode(exported)) return 0;
  const te::ImportResult again = te::Parse(exported);
  if (!again.ok() || again.spec != &spec) std::abort();
  if (te::Apply(base, again) != applied) std::abort();
  return 0;
}
