#pragma once

class QPlainTextEdit;
class QWidget;

namespace readout_widgets {

// A read-only text area in a fixed-pitch font, sized for lines of so many
// characters, that Tab leaves.
QPlainTextEdit* TextArea(const char* accessibleName, int characters, int lines, QWidget* parent);

}  // namespace readout_widgets
