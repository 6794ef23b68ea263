// A 2000-goods download from the simulated register on a pseudo-terminal with
// the line paced at 115200 baud: the time it takes against the wire time of
// its bytes (10 bits a byte, both directions). Once with a bare reader that
// acknowledges each frame at once (the register's and the line's share), once
// through the program's own path: TRegisterLink over QtSerialDevice.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <thread>

#include "commands/DownloadCommands.h"
#include "link/Frame.h"
#include "link/Replies.h"
#include "link/TRegisterLink.h"
#include "platform/QtClock.h"
#include "platform/QtSerialDevice.h"
#include "sim/ProtocolEngine.h"
#include "sim/PtyServer.h"
#include "sim/RegisterModel.h"
#include "support/RecordingPrompts.h"

namespace {

constexpr int kGoods = 2000;
constexpr int kGoodsFrame = 91;
constexpr int kRequest = 11;
constexpr int kAck = 10;
constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10;

bool ReadAll(int fd, char* dst, int n) {
  int got = 0;
  while (got < n) {
    const ssize_t r = read(fd, dst + got, size_t(n - got));
    if (r <= 0) return false;
    got += int(r);
  }
  return true;
}

constexpr double kWireSeconds =
    double(kRequest + kGoods * (kGoodsFrame + kAck)) * kBitsPerByte / kBaud;

// The simulated register with 2000 goods, served on a pseudo-terminal by a
// thread of its own, as duna-sim --baud 115200 serves it.
class ServedRegister {
 public:
  ServedRegister() : server_(engine_) {
    for (int n = 1; n <= kGoods; ++n) {
      quint8* p = model_.slot(sim::TableId::Goods, n);
      p[0] = quint8(n & 0xFF);
      p[1] = quint8(n >> 8);
      std::memcpy(p + 2, "Towar", 5);
    }
  }
  ~ServedRegister() {
    if (serving_.joinable()) {
      [[maybe_unused]] ssize_t w = write(stop_[1], "x", 1);
      serving_.join();
    }
    if (stop_[0] >= 0) close(stop_[0]);
    if (stop_[1] >= 0) close(stop_[1]);
  }
  bool start(QString* error) {
    if (!server_.open(error)) return false;
    if (pipe(stop_) != 0) return false;
    serving_ =
        std::thread([this] { server_.serve(stop_[0], -1, [](const QString&) { return true; }); });
    return true;
  }
  sim::PtyServer& server() { return server_; }

 private:
  static sim::EngineOptions Options() {
    sim::EngineOptions o;
    o.baud = kBaud;
    return o;
  }
  sim::RegisterModel model_;
  sim::ProtocolEngine engine_{model_, Options()};
  sim::PtyServer server_;
  int stop_[2] = {-1, -1};
  std::thread serving_;
};

void Report(benchmark::State& state, double measured) {
  state.counters["wire_s"] = kWireSeconds;
  state.counters["took_s"] = measured;
  state.counters["ratio"] = measured / kWireSeconds;
}

void BM_PacedGoodsDownloadOnPty(benchmark::State& state) {
  ServedRegister reg;
  QString error;
  if (!reg.start(&error)) {
    state.SkipWithError(qPrintable(error));
    return;
  }
  const int fd = open(reg.server().devicePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  // One read per data frame, as a serial driver hands over a whole frame.
  t.c_cc[VMIN] = kGoodsFrame;
  t.c_cc[VTIME] = 20;
  tcsetattr(fd, TCSANOW, &t);
  const QByteArray request = MakeFrame(1, kRequest, 1, 'T', QByteArray(2, '\0'));
  const QByteArray next =
      MakeFrame(1, kAck, 1, frame::kAckKind, QByteArray(1, char(frame::AckNext)));
  const QByteArray last =
      MakeFrame(1, kAck, 1, frame::kAckKind, QByteArray(1, char(frame::AckLast)));

  double measured = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    [[maybe_unused]] ssize_t w = write(fd, request.constData(), size_t(request.size()));
    char f[kGoodsFrame];
    int frames = 0;
    while (ReadAll(fd, f, kGoodsFrame)) {
      ++frames;
      const bool isLast = (quint8(f[5]) & 0x80) != 0;
      const QByteArray& ack = isLast ? last : next;
      w = write(fd, ack.constData(), size_t(ack.size()));
      if (isLast) break;
    }
    measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames != kGoods) state.SkipWithError("download did not bring every goods");
    state.SetIterationTime(measured);
  }
  Report(state, measured);
  close(fd);
}
BENCHMARK(BM_PacedGoodsDownloadOnPty)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The same download as the synchronisation window makes it: the request and
// ReadRecords through TRegisterLink on QtSerialDevice, opened as COM1 from a
// private port folder.
void BM_ProgramPathGoodsDownloadOnPty(benchmark::State& state) {
  ServedRegister reg;
  QString error;
  QTemporaryDir ports;
  if (!ports.isValid() || !reg.start(&error) || reg.server().link(ports.path(), 1, &error) != 1) {
    state.SkipWithError(qPrintable(error.isEmpty() ? QStringLiteral("no port folder") : error));
    return;
  }
  qputenv("DUNA_PORT_DIR", QFile::encodeName(ports.path()));
  QtSerialDevice device;
  RecordingPrompts prompts;
  QtClock clock;
  TRegisterLink link(device, prompts, clock);
  link.PortSettings.Port = 1;
  link.PortSettings.BaudRate = kBaud;
  if (link.OpenPort(false) != 0) {
    state.SkipWithError("port did not open");
    return;
  }
  double measured = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    link.FlushInput();
    RequestTable(link, downloads::kGoods);
    const DownloadOutcome out =
        ReadRecords(link, downloads::kGoods.frameLength, downloads::kGoods.shortestFrame, {});
    measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (out.records != kGoods || out.last != RecvLast)
      state.SkipWithError("download did not bring every goods");
    state.SetIterationTime(measured);
  }
  Report(state, measured);
  link.ClosePort();
  reg.server().removeLink();
}
BENCHMARK(BM_ProgramPathGoodsDownloadOnPty)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt Serial Port wants an application object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
