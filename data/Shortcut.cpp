#include "data/Shortcut.h"
#include <QKeySequence>

Shortcut::Shortcut(int combination)
    : combination_(combination)
{
}

Shortcut::Shortcut(Qt::KeyboardModifiers modifiers, int key)
    : combination_(int(modifiers.toInt()) | key)
{
}

SpShortcut Shortcut::fromString(QString const& text)
{
    QKeySequence const sequence = QKeySequence::fromString(text, QKeySequence::NativeText);
    if (sequence.isEmpty())
        return nullptr;
    return std::make_shared<Shortcut>(sequence[0].toCombined());
}

Qt::KeyboardModifiers Shortcut::modifiers() const
{
    return Qt::KeyboardModifiers(combination_ & ModifierMask);
}

bool Shortcut::isValid() const
{
    Qt::KeyboardModifiers const mods = modifiers();
    bool const hasModifier = mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int const k = key();
    return hasModifier && k != 0 && k != Qt::Key_unknown;
}

QString Shortcut::toString() const
{
    return QKeySequence(combination_)
        .toString(QKeySequence::NativeText)
        .replace(QStringLiteral("Meta"), QStringLiteral("Win"));
}

bool sameShortcut(SpShortcut const& a, SpShortcut const& b)
{
    return a && b && *a == *b;
}
