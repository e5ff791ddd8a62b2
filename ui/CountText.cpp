/*
 * Returns `one` for exactly one, otherwise fills the count into `many`.
 */
#include "ui/CountText.h"

QString countText(qsizetype count, QString const& one, QString const& many)
{
    return count == 1 ? one : many.arg(count);
}
