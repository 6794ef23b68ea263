#pragma once

#include <QString>
#include <array>
#include <optional>

#include "link/Replies.h"

class TRegisterLink;

// The register's three programmable units of measure: read ('J') and written
// ('q') straight on the register; nothing is kept in the image.
namespace units_editor {

inline constexpr int kUnits = 3;
inline constexpr int kUnitWidth = 3;
inline constexpr int kReplyWaitMs = 1000;
using Units = std::array<QString, kUnits>;

// "&Odśwież": the register's units without their padding spaces; nothing when
// none came (the reader said why).
std::optional<Units> Refresh(TRegisterLink& link);
// " &Wyślij do kasy": the register's error is shown with its text.
ReplyResult Send(TRegisterLink& link, const Units& units);

}  // namespace units_editor
