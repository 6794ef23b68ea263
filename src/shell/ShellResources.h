#pragma once

#include <QIcon>
#include <QString>

// Pictures compiled into the shell library (shell.qrc).
namespace shell {

inline const QString kRegisterPicture = QStringLiteral(":/duna/kasa.jpg");
inline const QString kLogoPicture = QStringLiteral(":/duna/logo.jpg");
inline const QString kLinkIcon = QStringLiteral(":/duna/polaczenie.png");
// The menu entry's name without ".desktop": the desktop ties the windows to it.
inline const QString kDesktopEntry = QStringLiteral("pl.orvi.duna");

// The resources live in a static library, whose initialiser the linker may drop;
// every window that shows a picture calls this first.
void initResources();

// The program's icon for its windows, the same drawing as the menu entry's.
QIcon programIcon();

}  // namespace shell
