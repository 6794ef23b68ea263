#pragma once

#include <QByteArray>
#include <optional>

#include "editors/RichText.h"

// Reads the part of an RTF file the header and footer editors keep: font
// size, bold, italic, underline, alignment, paragraphs and line breaks, with
// characters in Windows-1250 or 1252 or as Unicode. Nothing when the data is
// not RTF, is unbalanced, nests deeper than kMaxDepth groups or needs a code
// page other than those two.
namespace rtf {

inline constexpr int kMaxDepth = 64;

std::optional<rich_text::Document> Read(const QByteArray& data);

}  // namespace rtf
