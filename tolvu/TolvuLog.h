#ifndef VARNEL_TOLVU_TOLVULOG_H
#define VARNEL_TOLVU_TOLVULOG_H

#include <QLoggingCategory>

// Developer diagnostics of the in-house library and its widgets (varnel.tolvu), for the console
// and QT_LOGGING_RULES; what the user and support read goes to the debug log instead.
Q_DECLARE_LOGGING_CATEGORY(lcTolvu)

#endif
