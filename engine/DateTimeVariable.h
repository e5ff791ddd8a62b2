#ifndef VARNEL_ENGINE_DATETIMEVARIABLE_H
#define VARNEL_ENGINE_DATETIMEVARIABLE_H

#include <QDateTime>
#include <QString>

/// The text of a "dateTime:[offsets:]format" variable for the moment `now`: the offsets (such as
/// "+1d-2h") are applied from left to right, then the date-time is formatted with the user's locale;
/// "ww" and "w" in the result become the ISO week number. Empty when the variable is ill-formed.
QString evaluateDateTimeVariable(QString const& variable, QDateTime const& now);

#endif
