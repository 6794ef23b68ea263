// The information read on a line that brings anything at all: the input is
// the read chunks, each a 16-bit length and its bytes (length 0 a silent
// read). Whatever comes, the read never reads past its buffer, fills values
// only from a whole frame of one of the two layouts, and sends nothing but
// its one request.
#include <cstdlib>

#include "FuzzInput.h"
#include "link/Frame.h"
#include "link/TRegisterLink.h"
#include "readout/RegisterInfo.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedSerialDevice.h"
#include "support/VirtualClock.h"

namespace {
constexpr int kMaxChunks = 16;
constexpr int kRequestLength = 11;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  ScriptedSerialDevice device;
  RecordingPrompts prompts;
  VirtualClock clock;
  TRegisterLink link(device, prompts, clock);
  link.PortSettings.Port = 1;
  device.setOpen(true);
  // The first chunk is what the line holds before the request (flushed).
  QList<QByteArray> chunks;
  for (int i = 0; i < kMaxChunks && !in.empty(); ++i) chunks << in.piece();
  if (!chunks.isEmpty()) device.queueRead(chunks.takeFirst());
  device.setOnWrite([&](const QByteArray&) {
    for (const QByteArray& c : chunks)
      if (c.isEmpty())
        device.queueSilence();
      else
        device.queueRead(c);
    chunks.clear();
  });

  const std::optional<register_info::Info> info = register_info::Read(link);
  if (info) {
    const int length = link.ReceiveBuffer[2];
    if (length != register_info::kShortFrame && length != register_info::kLongFrame) std::abort();
    if (info->longLayout != (length == register_info::kLongFrame)) std::abort();
    if (info->values.size() != qsizetype(register_info::Fields().size())) std::abort();
    if (!prompts.shown().isEmpty()) std::abort();
    info->Lines();
  } else if (prompts.messages() != QStringList{QString::fromUtf8(register_info::kNoAnswer)}) {
    std::abort();
  }
  if (device.writeCalls().size() != 1 || device.writeCalls()[0].offered.size() != kRequestLength)
    std::abort();
  return 0;
}
