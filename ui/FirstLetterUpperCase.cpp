/*
 * Upper-cases only the first character; an empty string comes back unchanged.
 */
#include "ui/FirstLetterUpperCase.h"

QString firstLetterUpperCase(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
