#ifndef VARNEL_PLATFORM_QTERRORBOX_H
#define VARNEL_PLATFORM_QTERRORBOX_H

#include <QString>

namespace platform {

/// Shows a modal error box with Qt when a widget application exists (a modal box runs its own
/// loop, so no running event loop is needed), and writes the error to standard error otherwise.
void showQtErrorBox(QString const& title, QString const& message);

} // namespace platform

#endif
