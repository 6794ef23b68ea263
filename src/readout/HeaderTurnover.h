#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class TRegisterLink;

// The receipt header stored in the register ('N').
namespace header_readout {

inline constexpr int kLines = 6;
inline constexpr int kLineWidth = 42;

// Six lines of the 259-byte header block, each its 42 bytes without the
// 0x00 bytes.
QStringList Lines(const quint8* block);
// Pending input discarded, the request, one frame: its lines, or nothing when
// the read failed (the reader said why).
std::optional<QStringList> Download(TRegisterLink& link);

}  // namespace header_readout

// The goods-group turnover the register keeps month by month (request 6).
namespace turnover_readout {

inline constexpr int kGroups = 20;
inline constexpr const char* kTransmissionError = "Wystapił błąd transmisji";

// The lines of one 92-byte frame: none for month 0.
QStringList Lines(const quint8* frame);

struct Outcome {
  QStringList lines;  // what came before any failure
  bool failed = false;
};
// Pending input discarded, the request, then frame after frame; added runs
// with each frame's lines as they come. A reading that ends without its last
// frame also shows "Wystapił błąd transmisji".
Outcome Download(TRegisterLink& link, const std::function<void(const QStringList&)>& added = {});

}  // namespace turnover_readout
