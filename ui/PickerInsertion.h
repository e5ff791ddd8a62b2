#ifndef VARNEL_UI_PICKERINSERTION_H
#define VARNEL_UI_PICKERINSERTION_H

#include "data/Combo.h"
#include "engine/Emoji.h"
#include "platform/PlatformTypes.h"
#include <QCoreApplication>
#include <QModelIndex>
#include <QString>

/// What happens to the item the user chose in the picker. Insertion waits until the picker has
/// closed and the window that was in front has the focus again, then goes the way of a typed
/// keyword (variables, input prompts, cursor marker, sensitive applications) without erasing
/// anything; copying puts the item's text on the clipboard.
class PickerInsertion {
    Q_DECLARE_TR_FUNCTIONS(PickerInsertion)
public:
    /// How long after the picker closed the item is inserted.
    static constexpr int insertionDelayMs = 200;

    /// Inserts `combo` or `emoji` (one of them is not null) into `target` after insertionDelayMs.
    static void schedule(SpCombo const& combo, SpEmoji const& emoji, platform::ForegroundWindowInfo const& target);
    /// Inserts at once; the last use of the item is stamped when something was inserted.
    static void insertCombo(Combo& combo, platform::ForegroundWindowInfo const& target);
    static void insertEmoji(Emoji& emoji, platform::ForegroundWindowInfo const& target);

    /// The text copied for the item of a picker row: a combo's evaluated snippet (null when the user
    /// cancelled an input prompt), or the emoji, which then counts as used. Null for a missing item.
    static QString textToCopy(QModelIndex const& index);
    /// Puts `text` on the clipboard; false for a null text.
    static bool copy(QString const& text);
};

#endif
