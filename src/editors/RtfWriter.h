#pragma once

#include <QByteArray>

#include "editors/RichText.h"

namespace rtf {

// The document as RTF: Windows-1250 (\ansicpg1250), one fixed-pitch font of
// charset 238, every non-ASCII character as \uN with its Windows-1250 byte as
// the fallback (\uc1), so that readers without Unicode keep the Polish letters.
QByteArray Write(const rich_text::Document& document);

}  // namespace rtf
