/*
 * Turns key names of the snippet syntax into virtual-key codes and plays a key fragment by
 * pressing its key a given number of times through the SnippetPlayer. The name table is built on
 * the first lookup and shared by every later one. A code of 0 stands for an unknown name, and
 * render() then presses nothing.
 */
#include "engine/KeySnippetFragment.h"
#include "engine/SnippetPlayer.h"
#include "platform/PlatformTypes.h"
#include <QHash>

namespace {

QHash<QString, quint16> buildKeyNameTable()
{
    QHash<QString, quint16> table {
        { QStringLiteral("space"), 0x20 },
        { QStringLiteral("tab"), 0x09 },
        { QStringLiteral("return"), 0x0D },
        { QStringLiteral("enter"), 0x0D },
        { QStringLiteral("insert"), 0x2D },
        { QStringLiteral("delete"), 0x2E },
        { QStringLiteral("home"), 0x24 },
        { QStringLiteral("end"), 0x23 },
        { QStringLiteral("pageup"), 0x21 },
        { QStringLiteral("pagedown"), 0x22 },
        { QStringLiteral("up"), 0x26 },
        { QStringLiteral("down"), 0x28 },
        { QStringLiteral("left"), 0x25 },
        { QStringLiteral("right"), 0x27 },
        { QStringLiteral("escape"), 0x1B },
        { QStringLiteral("printscreen"), 0x2C },
        { QStringLiteral("pause"), 0x13 },
        { QStringLiteral("numlock"), 0x90 },
        { QStringLiteral("volumemute"), 0xAD },
        { QStringLiteral("volumeup"), 0xAF },
        { QStringLiteral("volumedown"), 0xAE },
        { QStringLiteral("medianexttrack"), 0xB0 },
        { QStringLiteral("mediaprevioustrack"), 0xB1 },
        { QStringLiteral("mediastop"), 0xB2 },
        { QStringLiteral("mediaplaypause"), 0xB3 },
        { QStringLiteral("mediaselect"), 0xB5 },
        { QStringLiteral("windows"), 0x5B },
        { QStringLiteral("control"), 0x11 },
        { QStringLiteral("alt"), 0xA4 },
        { QStringLiteral("shift"), 0x10 },
    };
    // "f1" to "f24" get consecutive codes starting at platform::vk::F1, so "f3" gets F1 + 2.
    for (int i = 1; i <= 24; ++i)
        table.insert(QStringLiteral("f%1").arg(i), quint16(platform::vk::F1 + i - 1));
    return table;
}

} // namespace

KeySnippetFragment::KeySnippetFragment(quint16 virtualKey, int repeatCount)
    : virtualKey_(virtualKey)
    , repeatCount_(repeatCount)
{
}

quint16 KeySnippetFragment::virtualKeyFromName(QString const& name)
{
    // Built once, on the first call, and kept for the program's lifetime. The name is lower-cased
    // first, so "Tab" and "TAB" both find "tab", and value() gives 0 for any name not in the
    // table.
    static QHash<QString, quint16> const table = buildKeyNameTable();
    return table.value(name.toLower(), 0);
}

QString KeySnippetFragment::toString() const
{
    // The key is shown in hex, padded to at least two digits, then in decimal, so 9 gives
    // "0x09(9)".
    return QStringLiteral("Key fragment: key: 0x%1(%2) - Repeats: %3")
        .arg(virtualKey_, 2, 16, QChar('0'))
        .arg(virtualKey_)
        .arg(repeatCount_);
}

void KeySnippetFragment::render(SnippetPlayer& player) const
{
    // A name the table does not know gives no key to press: sending key code 0 would mean nothing
    // to the target and differs between systems.
    if (virtualKey_ != 0)
        player.pressKey(virtualKey_, repeatCount_);
}
