// duna-cli download of 2000 goods, and sales of 2000 goods sold, as a user
// runs them, the program started anew, from the simulated register on a
// pseudo-terminal paced at 115200 bit/s (the engine and pty server of
// duna-sim, run here so the register can be filled with 2000 goods). The time from start to exit is
// set against the wire time of every byte that crossed the line, both ways, at 10 bits a byte.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "image/TDatabaseImage.h"
#include "sim/ProtocolEngine.h"
#include "sim/PtyServer.h"
#include "sim/RecordLayout.h"
#include "sim/RegisterModel.h"

namespace {

constexpr int kGoods = 2000;
constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10;
constexpr int kCom = 7;

void FillGoods(sim::RegisterModel& model) {
  using namespace sim;
  using enum FieldId;
  const Layout& gl = layouts::GoodsRegister();
  for (int n = 1; n <= kGoods; ++n) {
    quint8* r = model.slot(TableId::Goods, n);
    SetField(gl, r, Number, n);
    SetText(gl, r, Name,
            QByteArray("Towar nr ").append(QByteArray::number(n)).leftJustified(42, '.'));
    SetField(gl, r, Ptu, 'A' + n % 7);
    SetField(gl, r, SoldQuantity, 12345 * n);
    SetField(gl, r, SoldValue, 98765 + n);
  }
}

// Runs duna-cli with args (the port and the rate added) once per iteration
// against the paced register; check says what is wrong with the result, or "".
void RunAgainstTheRegister(benchmark::State& state, const QStringList& args,
                           const std::function<QString(const QString& dir)>& check) {
  QTemporaryDir dir;
  for (const char* sub : {"ports", "run"}) QDir(dir.path()).mkpath(QString::fromLatin1(sub));
  QFile::setPermissions(dir.filePath("run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DUNA_PORT_DIR", dir.filePath("ports"));
  env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
  env.insert("TEMP", dir.path());
  const auto run = [&](const QStringList& a) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(DUNA_CLI_PROGRAM), a);
    p.waitForFinished(600000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  };

  sim::RegisterModel model;
  FillGoods(model);
  sim::EngineOptions options;
  options.baud = kBaud;
  sim::ProtocolEngine engine(model, options);
  std::atomic<qint64> lineBytes{0};
  engine.onJournal = [&](bool, const QByteArray& bytes) { lineBytes += bytes.size(); };
  sim::PtyServer server(engine);
  QString error;
  if (!server.open(&error) || server.link(dir.filePath("ports"), kCom, &error) != kCom) {
    state.SkipWithError(qPrintable(error));
    return;
  }
  int stop[2];
  if (pipe(stop) != 0) return;
  std::thread serving([&] { server.serve(stop[0], -1, [](const QString&) { return true; }); });

  if (run({"new", dir.filePath("baza.bkf"), "-q"}) != 0) state.SkipWithError("duna-cli new failed");
  double took = 0, wire = 0;
  for (auto _ : state) {
    lineBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    const int status = run(args + QStringList{"--port", QString::number(kCom), "--baud",
                                              QString::number(kBaud), "-q"});
    took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) state.SkipWithError("duna-cli failed");
    wire = double(lineBytes) * kBitsPerByte / kBaud;
    state.SetIterationTime(took);
  }
  if (const QString wrong = check(dir.path()); !wrong.isEmpty())
    state.SkipWithError(qPrintable(wrong));
  state.counters["bytes"] = double(lineBytes);
  state.counters["wire_s"] = wire;
  state.counters["took_s"] = took;
  state.counters["over_wire_pct"] = wire > 0 ? (took / wire - 1) * 100 : 0;

  [[maybe_unused]] ssize_t w = write(stop[1], "x", 1);
  serving.join();
  server.removeLink();
  close(stop[0]);
  close(stop[1]);
}

void BM_CliDownloadGoods2000At115200(benchmark::State& state) {
  RunAgainstTheRegister(state, {"download", "towary", "--into", "baza.bkf"},
                        [](const QString& dir) {
                          TDatabaseImage image;
                          return image.Open(dir + QStringLiteral("/baza.bkf")) &&
                                         !image.ReadGoodsName(kGoods).isEmpty()
                                     ? QString()
                                     : QStringLiteral("the base did not get the 2000th goods");
                        });
}
BENCHMARK(BM_CliDownloadGoods2000At115200)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_CliSales2000At115200(benchmark::State& state) {
  RunAgainstTheRegister(state, {"sales", "-o", "sprzedaz.csv"}, [](const QString& dir) {
    QFile csv(dir + QStringLiteral("/sprzedaz.csv"));
    if (!csv.open(QIODevice::ReadOnly)) return QStringLiteral("no CSV file");
    // The heading and one line a goods.
    const qsizetype lines = csv.readAll().count('\n');
    return lines == kGoods + 1 ? QString() : QStringLiteral("the CSV has %1 lines").arg(lines);
  });
}
BENCHMARK(BM_CliSales2000At115200)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
