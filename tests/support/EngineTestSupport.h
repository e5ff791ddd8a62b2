#ifndef VARNEL_TESTS_SUPPORT_ENGINETESTSUPPORT_H
#define VARNEL_TESTS_SUPPORT_ENGINETESTSUPPORT_H

#include "data/Combo.h"
#include "data/GroupList.h"
#include <QStringList>

class ComboList;
#include "platform/fake/FakePlatform.h"

namespace testsupport {

/// A fresh substitution engine over a new fake back end: preferences at their defaults, an empty
/// combo list, no sensitive application, no clipboard backup, and an ordinary application of
/// another process in the foreground. Call applyApplicationIdentity() once before.
platform::FakePlatform& resetEngine();

/// Appends an enabled combo to the application's combo list, in its first group.
SpCombo addCombo(QString const& keyword, QString const& snippet, MatchingMode mode = MatchingMode::Strict);

/// A combo last modified at `modified`, as if read from a file: in the first group of `groupList`,
/// or without group when it has none. (Setting the group afterwards would stamp the combo again.)
SpCombo comboModifiedAt(
    QString const& keyword, QString const& snippet, QDateTime const& modified, GroupList const& groupList);
/// Plays `text` as one substitution into the fake foreground application, after erasing
/// `eraseCount` characters: with its playback markers, or as plain text.
void playSnippet(QString const& text, bool playMarkers = true, int eraseCount = 0);

/// Types `keys` on the fake keyboard ('\b' is Backspace) and lets the engine handle them.
void typeKeys(platform::FakePlatform& fake, QString const& keys);

/// Presses key strokes such as "A Ctrl+Alt+Shift+V Enter" (space-separated; modifiers joined by
/// '+'; letters and digits by themselves, other keys by name) on the fake keyboard.
void pressKeys(platform::FakePlatform& fake, QString const& keys);

/// "keyword=snippet" of every combo of `list`, in order.
QStringList contentOf(ComboList const& list);

} // namespace testsupport

#endif
