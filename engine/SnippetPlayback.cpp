/*
 * Plays a list of fragments in order, with a fixed pause between neighbours and a debug log line
 * of each fragment's text inside start and end markers. Presses a shortcut by first releasing
 * whatever modifiers the user holds, then pressing the shortcut's modifiers around its mapped key,
 * and finally restoring the held ones. Also counts how many Left-arrow presses cross a text.
 */
#include "engine/SnippetPlayback.h"
#include "engine/KeyMapping.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include "tolvu/KeystrokeSynthesis.h"
#include <QDebug>
#include <utility>

namespace {

/// The shortcut's modifiers in the order they are pressed and released.
QList<quint16> modifierKeysOf(Shortcut const& shortcut)
{
    // Key-up walks this same list, so modifiers are released in the order they were pressed.
    static std::pair<Qt::KeyboardModifier, quint16> const order[] = {
        { Qt::ControlModifier, platform::vk::Control },
        { Qt::AltModifier, platform::vk::Menu },
        { Qt::MetaModifier, platform::vk::LWin },
        { Qt::ShiftModifier, platform::vk::Shift },
    };
    QList<quint16> keys;
    for (auto const& [modifier, virtualKey] : order)
        if (shortcut.modifiers().testFlag(modifier))
            keys.append(virtualKey);
    return keys;
}

} // namespace

void renderFragments(SnippetFragmentList const& fragments)
{
    qDebug().noquote() << "--- START ---";
    for (qsizetype i = 0; i < fragments.size(); ++i) {
        fragments[i]->render();
        qDebug().noquote() << fragments[i]->toString();
        // No pause follows the last fragment: three fragments wait twice, 200 ms in all.
        if (i + 1 < fragments.size())
            platform::thePlatform().sleep(kPauseBetweenFragmentsMs);
    }
    qDebug().noquote() << "---  END  ---";
}

void renderShortcut(SpShortcut const& shortcut)
{
    if (!shortcut || !shortcut->isValid()) {
        debugLog().addWarning(QStringLiteral("Tried to render a null shortcut."));
        return;
    }
    // Held keys are released first so they do not combine with the shortcut.
    QList<quint16> const held = tolvu::releaseHeldModifierKeys();
    QList<quint16> const modifiers = modifierKeysOf(*shortcut);
    for (quint16 const key : modifiers)
        tolvu::synthesizeKeyDown(key);
    tolvu::synthesizeKeyPress(quint16(KeyMapping::instance().virtualKeyFromQtKey(shortcut->key())));
    for (quint16 const key : modifiers)
        tolvu::synthesizeKeyUp(key);
    tolvu::restoreModifierKeys(held);
}

int visibleCharacterCount(QString const& text)
{
    constexpr char32_t zeroWidthJoiner = 0x200D;
    constexpr char32_t firstSkinTone = 0x1F3FB;
    constexpr char32_t lastSkinTone = 0x1F3FF;
    // Surrogate pairs become one code point here, so an emoji counts once, not twice.
    QList<uint> const codePoints = text.toUcs4();
    int count = int(codePoints.size());
    for (uint const codePoint : codePoints) {
        // A two-person sequence joined by one joiner is 3 code points minus 2, giving 1; an emoji
        // with a skin tone is 2 minus 1.
        if (codePoint == zeroWidthJoiner)
            count -= 2;
        else if (codePoint >= firstSkinTone && codePoint <= lastSkinTone)
            count -= 1;
    }
    // A lone joiner gives 1 minus 2, so the count is held at 0.
    return qMax(0, count);
}
