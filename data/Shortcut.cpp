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

namespace {

/// Shortcut texts compare without regard to case, spaces or the name of the Windows key.
QString normalizedShortcutText(QString text)
{
    return text.remove(QLatin1Char(' '))
        .replace(QStringLiteral("Win"), QStringLiteral("Meta"), Qt::CaseInsensitive)
        .toLower();
}

} // namespace

SpShortcut Shortcut::fromString(QString const& text)
{
    QKeySequence const sequence = QKeySequence::fromString(text, QKeySequence::NativeText);
    if (sequence.count() != 1 || text.trimmed() == QLatin1String("+"))
        return nullptr;
    int const combination = sequence[0].toCombined();
    int const key = combination & KeyMask;
    if (key == 0 || key == Qt::Key_unknown)
        return nullptr;
    // Qt reads what it can of a text such as "Ctrl++A" or "Ctrl+Foo"; only a text that reads back
    // the same is the shortcut it names.
    QString const readBack = QKeySequence(combination).toString(QKeySequence::NativeText);
    if (normalizedShortcutText(readBack) != normalizedShortcutText(text))
        return nullptr;
    return std::make_shared<Shortcut>(combination);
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
