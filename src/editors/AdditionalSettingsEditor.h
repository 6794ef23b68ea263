#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "commands/UploadCommands.h"
#include "link/Replies.h"

class Prompts;
class TRegisterLink;

// The register settings form without its window: its fields as data, the
// command 3 settings they make, and sending them.
namespace additional_settings {

// One field of the form, in the order of the frame: a list (items) or a
// typed integer within lowest..highest.
struct Field {
  const char* label;
  QStringList items;  // empty: a typed integer
  qint64 lowest = 0;
  qint64 highest = 0;
};
inline constexpr int kFields = 19;
const std::array<Field, kFields>& Fields();

// What the form holds: a list's position, or an integer field's text.
struct Value {
  int position = 0;
  QString text;
};
using Values = std::array<Value, kFields>;

inline constexpr int kReplyWaitMs = 1000;
inline constexpr const char* kBadValue = "Błędna wartość w polu ";

// The settings, or nothing when a typed value is no integer or leaves its
// label's range; *message then says which field.
std::optional<AdditionalSettings> SettingsOf(const Values& values, QString* message = nullptr);
// "Wyślij": refused values are said and nothing is sent (nothing returned);
// otherwise the register's answer, its error shown with its text.
std::optional<ReplyResult> Send(TRegisterLink& link, const Values& values);

}  // namespace additional_settings
