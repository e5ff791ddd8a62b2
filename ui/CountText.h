#ifndef VARNEL_UI_COUNTTEXT_H
#define VARNEL_UI_COUNTTEXT_H

#include <QString>

/// The singular text for one, the plural one with the number put in for its first place marker
/// otherwise (zero included).
QString countText(qsizetype count, QString const& one, QString const& many);

#endif
