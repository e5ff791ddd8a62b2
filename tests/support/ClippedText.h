#ifndef VARNEL_TESTS_SUPPORT_CLIPPEDTEXT_H
#define VARNEL_TESTS_SUPPORT_CLIPPEDTEXT_H

#include <QStringList>

class QWidget;

namespace testsupport {

/// The texts that `window` shows cut, one line each naming the widget, the text and the room it
/// has: labels, push buttons, check boxes, radio buttons, group box titles, tabs and column
/// headers, each compared with the room its style gives the text at the window's present size.
/// Only what is shown counts: hidden widgets and hidden columns are left out.
QStringList clippedTexts(QWidget const* window);

/// The texts that `window` shows in the widgets clippedTexts() looks at, in a fixed order, so
/// that the same window built in two languages can be compared text by text.
QStringList visibleTexts(QWidget const* window);

} // namespace testsupport

#endif
