#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "commands/ReportCommands.h"

class TRegisterLink;

// What a report dialog's controls hold, as the user left them.
struct ReportInputs {
  ReportMode mode = ReportMode::Single;
  QString month;         // "mm-rrrr"
  QDate from;            // "Od" picker
  QDate to;              // "Do" picker
  QString first;         // "Od" number
  QString last;          // "Do" number
  int group = 1;         // 1..20
  int cashier = 1;       // 1..10
  bool full = false;     // "Raport pełny"
  bool zeroing = false;  // "Raport zerujący"
  bool zeroRecords = false;
};

// What the group turnover report window holds.
struct TurnoverReportInputs {
  int firstMonth = 1;  // 1..12
  QString firstYear;
  int lastMonth = 1;
  QString lastYear;
  bool full = false;
  bool zeroRecords = false;
};

// A frame ready to go, or the message that stops the order.
struct OrderFrame {
  QByteArray frame;
  QString message;
};

enum class OrderEnd {
  Refused,       // the inputs were wrong; the message was shown
  NotSent,       // the link could not send; it said why
  Confirmed,     // the register accepted or finished the report
  NotConfirmed,  // refused, silent, paper out left unresolved, or waiting given up
};

// Turns the report dialogs' values into frames, checking them in the order a
// user learns from the messages, and sends them all one way: pending input
// discarded, the frame sent, the answer read as a report answer (register
// errors, paper out and busy handled there) and silence reported.
class ReportOrder {
 public:
  explicit ReportOrder(TRegisterLink& link) : link_(link) {}

  OrderEnd Order(ReportCommand report, const ReportInputs& inputs);
  OrderEnd OrderTurnover(const TurnoverReportInputs& inputs);

  static OrderFrame Make(quint8 address, ReportCommand report, const ReportInputs& inputs);
  static OrderFrame MakeTurnover(quint8 address, const TurnoverReportInputs& inputs);

  // "mm-rrrr" of the month before today's (December of last year in January).
  static QString PreviousMonth(const QDate& today);

 private:
  OrderEnd send(const OrderFrame& order);

  TRegisterLink& link_;
};
