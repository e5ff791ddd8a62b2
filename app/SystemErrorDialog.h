#ifndef VARNEL_APP_SYSTEMERRORDIALOG_H
#define VARNEL_APP_SYSTEMERRORDIALOG_H

#include <QString>

/// Shows a modal, ownerless error box that needs no running event loop (the last word of a
/// program that is going down), then writes "Unhandled exception: <message>" to the debug output.
void showSystemErrorDialog(QString const& title, QString const& message);

#endif
