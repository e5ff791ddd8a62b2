#ifndef VARNEL_DATA_ITEMROLES_H
#define VARNEL_DATA_ITEMROLES_H

#include <Qt>

// Item-data roles shared by the models that list combos and emojis side by side (combo list, emoji
// list, picker), so a view can tell the two kinds of item apart and reach the object behind a row.
namespace itemroles {

constexpr int itemType = Qt::UserRole; ///< comboItem or emojiItem
constexpr int object = Qt::UserRole + 1; ///< the SpCombo or SpEmoji in a QVariant

constexpr int comboItem = 0;
constexpr int emojiItem = 1;

} // namespace itemroles

#endif
