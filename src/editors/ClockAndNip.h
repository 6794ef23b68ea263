#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "link/Replies.h"

class TRegisterLink;

// The clock ('C') and the training tax number ('I'): one setting each, sent
// straight to the register; nothing is kept in the image.
namespace clock_and_nip {

inline constexpr int kReplyWaitMs = 1000;
inline constexpr int kNipPauseMs = 1000;  // the register files the number first
inline constexpr int kNipLength = 16;
inline constexpr int kNipShortest = 10;
inline constexpr const char* kClockFailed = "Błąd transmisji!";
inline constexpr const char* kNipFailed = "Brak komunikacji";

// "&Wyślij do kasy" of the clock dialog: the register's error is shown with
// its text, no answer with "Błąd transmisji!".
ReplyResult SendClockSetting(TRegisterLink& link, const QDate& date, const QTime& time);

// The number as sent: "0" added up to 10 characters.
QString NipText(const QString& typed);
// "Programuj": nothing when refused ("Zbyt długi NIP!"); otherwise the answer,
// the register's error shown with its text, no answer with "Brak komunikacji".
std::optional<ReplyResult> SendTrainingNip(TRegisterLink& link, const QString& typed);

}  // namespace clock_and_nip
