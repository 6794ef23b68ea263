/*
 * Maps the port settings to and from a fixed-size file through the kLayout table. Each entry gives
 * a field's name, offset, width, encoding and TPortSettings member, plus a check on its value.
 * Reading keeps the default of any field that lies past the end of the content or fails its check,
 * and copies the reserved bytes as far as they are present. Writing zero-fills the whole file
 * size, so the unused byte 0 stays 0.
 */
#include "image/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "image/RecordCodec.h"
#include "platform/WholeFile.h"

namespace settings_file {
namespace {

struct SettingsField {
  RecordField<TPortSettings> field;
  bool (*valid)(quint32);
};

// Accepts port numbers 1 to 99 and the kNoPort value.
bool ValidPort(quint32 v) {
  return (v >= 1 && v <= 99) || v == TPortSettings::kNoPort;
}
bool ValidBaud(quint32 v) {
  // Only the rates listed in kBaudRates pass.
  return std::find(std::begin(kBaudRates), std::end(kBaudRates), v) != std::end(kBaudRates);
}
bool ValidByteSize(quint32 v) {
  return v >= 5 && v <= 8;
}
bool ValidParity(quint32 v) {
  return v <= 4;
}
bool ValidStopBits(quint32 v) {
  return v <= 2;
}
bool ValidFlag(quint32 v) {
  return v <= 1;
}

// Byte 0 is not used and written as 0.
const SettingsField kLayout[] = {
    {{"Port", 1, 1, FieldEncoding::U8, &TPortSettings::Port}, ValidPort},
    {{"BaudRate", 2, 4, FieldEncoding::U32, &TPortSettings::BaudRate}, ValidBaud},
    {{"ByteSize", 6, 1, FieldEncoding::U8, &TPortSettings::ByteSize}, ValidByteSize},
    {{"Parity", 7, 1, FieldEncoding::U8, &TPortSettings::Parity}, ValidParity},
    {{"StopBits", 8, 1, FieldEncoding::U8, &TPortSettings::StopBits}, ValidStopBits},
    {{"XonXoff", 9, 1, FieldEncoding::U8, &TPortSettings::XonXoff}, ValidFlag},
    {{"RtsCts", 10, 1, FieldEncoding::U8, &TPortSettings::RtsCts}, ValidFlag},
};

QString PathIn(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

}  // namespace

StoredSettings DecodeSettings(const QByteArray& content) {
  StoredSettings s;
  const auto* data = reinterpret_cast<const quint8*>(content.constData());
  for (const SettingsField& f : kLayout) {
    // A short file keeps the defaults for the fields it lacks instead of reading past its end.
    if (f.field.end() > content.size()) continue;
    // The raw value is checked before it is decoded, so a ByteSize of 9, for example, leaves the
    // default in place.
    if (!f.valid(record_codec::DecodeNumber(f.field.encoding, data + f.field.offset))) continue;
    DecodeField(f.field, data, s.port);
  }
  for (int i = 0; i < kReservedWidth && kReservedAt + i < content.size(); ++i)
    s.reserved[static_cast<size_t>(i)] = data[kReservedAt + i];
  return s;
}

StoredSettings LoadSettings(const QString& folder) {
  QFile file(PathIn(folder));
  // A missing or unreadable file gives the default settings.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // At most kFileSize bytes are read; anything beyond that is ignored.
  return DecodeSettings(file.read(kFileSize));
}

QByteArray EncodeSettings(const StoredSettings& settings) {
  QByteArray out(kFileSize, '\0');
  auto* data = reinterpret_cast<quint8*>(out.data());
  for (const SettingsField& f : kLayout) EncodeField(f.field, settings.port, data);
  for (int i = 0; i < kReservedWidth; ++i)
    data[kReservedAt + i] = settings.reserved[static_cast<size_t>(i)];
  return out;
}

bool StoreSettings(const QString& folder, const StoredSettings& settings) {
  return whole_file::Written(PathIn(folder), EncodeSettings(settings));
}

}  // namespace settings_file
