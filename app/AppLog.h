#ifndef VARNEL_APP_APPLOG_H
#define VARNEL_APP_APPLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the start-up and exit sequence (varnel.app), for the console and
// QT_LOGGING_RULES; what the user and support read goes to the debug log instead.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

#endif
