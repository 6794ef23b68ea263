#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "editors/EditorSession.h"

// The service checklist for a newly assembled register: port test, clock,
// default header, base currency, VAT rates, training tax number, five test
// goods and their clearing. Each step discards pending input first, reads the
// register's answer and marks itself only for work the register confirmed; a
// step that fails hides its mark until it is repeated. Header, VAT rates and
// goods come from the open image (the service base).
class NewPackage {
 public:
  enum class Step { Ports, Clock, Header, Currency, PtuRates, Nip, TestGoods, ClearGoods };
  static constexpr int kSteps = 8;
  // The register's ports as its port query names them.
  enum RegisterPort { kUsb = 0, kComA = 1, kComB = 2 };
  static constexpr int kPorts = 3;
  static constexpr int kTestGoods = 5;

  // Pauses after a "not ready" answer, and the fixed ones before a reading.
  static constexpr int kWaitMs = 1000;  // where no other pause is given
  static constexpr int kClockWaitMs = 1400;
  static constexpr int kHeaderWaitMs = 1400;
  static constexpr int kCurrencyReadMs = 100;
  static constexpr int kPtuWaitMs = 2000;
  static constexpr int kNipReadMs = 1500;
  static constexpr int kFirstGoodsWaitMs = 1000;
  static constexpr int kGoodsWaitMs = 500;
  static constexpr int kReportWaitMs = 1800;
  static constexpr int kAfterReportMs = 1000;
  static constexpr int kFirstDeleteWaitMs = 800;
  static constexpr int kDeleteWaitMs = 250;

  // 'E': rate 1 as the register's eight-digit mantissa.
  static constexpr quint32 kUnitRateMantissa = 10000000;
  static constexpr quint8 kUnitRateDecimals = 7;
  static constexpr int kNipLength = 10;

  static constexpr const char* kNoRegister =
      "Brak odpowiedzi kasy. Sprawdź podłączenie kabli do komputera.";
  static constexpr const char* kBadPort = "Wykryto niesprawny port!";
  static constexpr const char* kAfterGoods =
      "Wyłącz tryb serwisowy, oraz dokonaj testowej sprzedaży, i wykonaj raport dobowy.";
  // "Brak odpowiedzi kasy. Sprawdź kabel w porcie COM B kasy." and the others.
  static QString CableMessage(RegisterPort port);
  static QString PortName(RegisterPort port);  // "USB", "COM A", "COM B"

  explicit NewPackage(const EditorSession& session);

  // "&Nowy pakiet": every mark and port result cleared.
  void NewRegister();
  bool Marked(Step step) const { return marks_[size_t(step)]; }
  bool PortAnswered(RegisterPort port) const { return ports_[size_t(port)]; }
  // The PC port the register's port answered on, 0 when it did not.
  int PcPortOf(RegisterPort port) const { return pcPorts_[size_t(port)]; }

  // Each returns whether its step is now marked.
  // The register found on some PC port, each of its ports still silent is
  // switched to with '8' and asked again; the USB setting always goes last, so
  // the register ends routed to where the PC carries on. The PC port of the
  // register's USB port is chosen and opened; without it the port stays closed.
  bool TestPorts();
  bool ProgramClock(const QDateTime& when);
  bool ProgramHeader();
  bool ProgramCurrency(const QString& symbol, const QDate& date);
  bool ProgramPtuRates();
  // The number padded with '0' at its end to 10 characters.
  bool ProgramNip(const QString& number);
  bool ProgramTestGoods();
  // Zeroing sales report, the register's goods downloaded, every one deleted
  // there. An empty register goods base counts as cleared.
  bool ClearTestGoods();

  // Runs between goods frames, so a window can paint.
  void setBetween(std::function<void()> between) { between_ = std::move(between); }

 private:
  bool mark(Step step, bool on);
  bool haveBase();
  // The port query over PC ports 1..99: the register port that answered.
  int query();

  EditorSession s_;
  std::array<bool, kSteps> marks_{};
  std::array<bool, kPorts> ports_{};
  std::array<int, kPorts> pcPorts_{};
  std::function<void()> between_;
};
