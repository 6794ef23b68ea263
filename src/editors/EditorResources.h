#pragma once

#include <QString>

// Pictures compiled into the editors library (editors.qrc): the key pictures
// F1..F5 and the trash of the quick key editor. The library is static, so a
// window calls InitEditorResources before it shows one.
void InitEditorResources();

inline QString KeyPicture(int key) {
  return QStringLiteral(":/duna/klawisz_f%1.png").arg(key);
}
inline QString TrashPicture() {
  return QStringLiteral(":/duna/kosz.png");
}
