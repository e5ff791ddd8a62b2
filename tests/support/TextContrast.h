#ifndef VARNEL_TESTS_SUPPORT_TEXTCONTRAST_H
#define VARNEL_TESTS_SUPPORT_TEXTCONTRAST_H

#include <QColor>
#include <QStringList>

class QWidget;

namespace testsupport {

/// The contrast ratio of two colours as WCAG defines it, from 1 (none) to 21 (black on white).
double contrastRatio(QColor const& a, QColor const& b);

/// The texts of `window` whose colour stands out from their background by less than `minimum`
/// (WCAG AA asks 4.5 for normal text), one line each: the enabled labels, buttons, check boxes,
/// radio buttons and group boxes with their palette's colours, and the rows of the item views
/// shown with the colour their model gives them on the view's base. Disabled controls are left out,
/// as WCAG does.
QStringList lowContrastTexts(QWidget const* window, double minimum = 4.5);

} // namespace testsupport

#endif
