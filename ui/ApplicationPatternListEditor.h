#ifndef VARNEL_UI_APPLICATIONPATTERNLISTEDITOR_H
#define VARNEL_UI_APPLICATIONPATTERNLISTEDITOR_H

class ApplicationPatternList;
class QWidget;

/// Lets the user edit a list of application patterns (the sensitive applications, the applications
/// without emoji shortcodes) in the string-list editor, with a button that empties the list, and
/// saves it when accepted. Returns whether the edited list was saved.
bool editApplicationPatternList(ApplicationPatternList& list, QWidget* parent);

#endif
