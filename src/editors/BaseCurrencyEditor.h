#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "editors/CurrencyRate.h"
#include "editors/EditorSession.h"
#include "link/Replies.h"
#include "platform/Prompts.h"

// A typed exchange rate kept exact: units / 10^scale.
struct ExchangeRatio {
  static constexpr int kMaxDigits = 9;  // before and after the comma
  qint64 units = 0;
  int scale = 0;
};

// The base currency form without its window: "Zmiana w kasie" sends the
// change to the register ('E'); "Zmiana w bazie" converts every amount of the
// image by the exchange rate and makes the new symbol the current one.
class BaseCurrencyEditor {
 public:
  enum Marker : unsigned { kMarkRate = 1, kMarkSymbol = 2 };
  static constexpr int kSymbolWidth = 3;
  static constexpr int kReplyWaitMs = 1000;
  static constexpr qint64 kMaxPrice = 99999999;
  static constexpr qint64 kMaxDiscount = 99999998;
  static constexpr int kRateDigits = 8;  // significant digits of a converted rate

  static constexpr const char* kCommunication = "Błąd komunikacji.";
  static constexpr const char* kNoBase =
      "Brak otwartej bazy danych. Waluty ewidencyjnej nie zmieniono.";
  static constexpr const char* kNotWritten =
      "Nie udało się zapisać zmian w bazie. Waluty ewidencyjnej nie zmieniono.";

  struct Result {
    unsigned markers = 0;  // Marker bits to show; the others are hidden
    bool closes = false;   // the change is done and the form closes
    std::optional<ReplyResult> reply;
  };

  // The current symbol is asked and set through the session's owner.
  BaseCurrencyEditor(const EditorSession& session, std::function<QString()> currentSymbol,
                     std::function<void(const QString&)> setCurrentSymbol);

  QString CurrentSymbol() const;
  // "(" + new + "/" + current + ")".
  QString RatioCaption(const QString& newSymbol) const;
  bool CanChangeInRegister() const { return HasRegister(s_.State()); }

  // "Zmiana w kasie": the image is not touched. Acceptance is silent; the
  // register's refusal shows only its text; anything else "Błąd komunikacji.".
  Result ChangeInRegister(const QString& rate, const QString& symbol, bool printConverter,
                          const QDate& date);
  // "Zmiana w bazie".
  Result ChangeInBase(const QString& rate, const QString& symbol);

  // The typed exchange rate ("." or ","); nothing when it is no number above 0
  // with at most 9 digits before and after the comma.
  static std::optional<ExchangeRatio> ParseRatio(const QString& text);
  // An amount times the ratio, truncated toward zero and kept within ±limit.
  static qint32 ScaleAmount(qint32 amount, const ExchangeRatio& r, qint64 limit);
  // A currency rate times the ratio, rounded half up to 8 significant digits;
  // nothing when it would exceed 999999,99.
  static std::optional<CurrencyRate> ScaleRate(const CurrencyRate& rate, const ExchangeRatio& r);

  // The whole image converted, or the symbol of the first currency whose rate
  // would exceed 999999,99 (then the image is left as it was).
  struct Conversion {
    QByteArray image;
    bool refused = false;
    QString refusedSymbol;
  };
  static Conversion Convert(const QByteArray& image, const ExchangeRatio& r);

 private:
  unsigned Missing(const QString& rate, const QString& symbol) const;
  void Show(const QString& text, PromptIcon icon = PromptIcon::Warning);
  EditorSession s_;
  std::function<QString()> current_;
  std::function<void(const QString&)> setCurrent_;
};
