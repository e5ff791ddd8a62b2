#ifndef VARNEL_UI_FIRSTLETTERUPPERCASE_H
#define VARNEL_UI_FIRSTLETTERUPPERCASE_H

#include <QString>

/// `text` with its first character upper-cased, as lists of languages and themes show their names.
QString firstLetterUpperCase(QString text);

#endif
