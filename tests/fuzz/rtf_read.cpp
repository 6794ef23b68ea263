// Any bytes as an RTF file of the header and footer editors: the reader
// returns a document or nothing, never reads outside the data, and what it
// returns lays out into lines and a block. Writing it and reading it back
// settles after one round (control characters dropped, tabs made spaces),
// from then on the round trip is exact.
#include <cstdlib>

#include "editors/ReceiptText.h"
#include "editors/RtfReader.h"
#include "editors/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto doc = rtf::Read(content);
  if (!doc) return 0;
  const QList<receipt_text::Line> lines = receipt_text::Lines(*doc);
  for (const receipt_text::Line& l : lines)
    if (l.doubleSize.size() != l.text.size()) std::abort();
  if (receipt_text::BlockText(lines).size() < qsizetype(lines.size()) * receipt_text::kLineWidth)
    std::abort();
  if (receipt_text::Lines(receipt_text::KeepLines(*doc, 6)).size() > 6) std::abort();
  const auto settled = rtf::Read(rtf::Write(*doc));
  if (!settled) std::abort();
  const auto again = rtf::Read(rtf::Write(*settled));
  if (!again || !(*again == *settled)) std::abort();
  return 0;
}
