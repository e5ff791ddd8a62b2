#ifndef VARNEL_DATA_SHORTCUT_H
#define VARNEL_DATA_SHORTCUT_H

#include <QMetaType>
#include <QString>
#include <Qt>
#include <memory>

class Shortcut;
using SpShortcut = std::shared_ptr<Shortcut>;

/// An immutable keyboard shortcut: Qt modifiers and one Qt key packed in one integer, the form in
/// which shortcuts are stored in the preferences.
class Shortcut {
public:
    static constexpr int ModifierMask = int(0xFE000000);
    static constexpr int KeyMask = 0x01FFFFFF;

    explicit Shortcut(int combination);
    Shortcut(Qt::KeyboardModifiers modifiers, int key);

    /// The first key combination of `text` in the native text form, or null.
    static SpShortcut fromString(QString const& text);

    int keyCombination() const { return combination_; }
    int key() const { return combination_ & KeyMask; }
    Qt::KeyboardModifiers modifiers() const;
    /// True with at least one of Ctrl, Alt and Win, and a real key.
    bool isValid() const;
    /// The native text form, with "Win" for the Meta key.
    QString toString() const;

    bool operator==(Shortcut const& other) const { return combination_ == other.combination_; }
    bool operator!=(Shortcut const& other) const { return !(*this == other); }

private:
    int combination_;
};

/// True when both are set and equal.
bool sameShortcut(SpShortcut const& a, SpShortcut const& b);

Q_DECLARE_METATYPE(SpShortcut)

#endif
