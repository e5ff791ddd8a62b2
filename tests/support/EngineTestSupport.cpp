/*
 * Test helpers that drive the substitution engine over a fake platform. resetEngine() clears the
 * engine's persisted state and resets its singletons. addCombo() and comboModifiedAt() build
 * combos, and playSnippet() runs a substitution directly. typeKeys() and pressKeys() feed the fake
 * keyboard; pressKeys() turns key names into virtual keys through a lookup table. contentOf()
 * flattens a list for comparison.
 */
#include "support/EngineTestSupport.h"
#include "data/AppPaths.h"
#include "data/BackupManager.h"
#include "data/ComboLastUse.h"
#include "data/ComboList.h"
#include "data/DataPaths.h"
#include "data/JsonKeys.h"
#include "data/LastUseFile.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "engine/SensitiveApplicationManager.h"
#include "engine/Substitution.h"
#include "support/ScriptedInputPrompt.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>

namespace {

namespace vk = platform::vk;

// Several names are aliases for the same key, such as "Ctrl" and "LCtrl" or "Enter" and "Return".
quint32 virtualKeyNamed(QString const& name)
{
    static QHash<QString, quint32> const named {
        { "Space", vk::Space },
        { "Enter", vk::Return },
        { "Tab", vk::Tab },
        { "Esc", vk::Escape },
        { "Back", vk::Back },
        { "Left", vk::Left },
        { "Right", vk::Right },
        { "Up", vk::Up },
        { "Down", vk::Down },
        { "Home", vk::Home },
        { "End", vk::End },
        { "PgUp", vk::Prior },
        { "PgDn", vk::Next },
        { "Ins", vk::Insert },
        { "Del", vk::Delete },
        { "LShift", vk::LShift },
        { "RShift", vk::RShift },
        { "Caps", vk::Capital },
        { "LCtrl", vk::LControl },
        { "LAlt", vk::LMenu },
        { "Quote", 0xDE },
        { "Ctrl", vk::LControl },
        { "Alt", vk::LMenu },
        { "Shift", vk::LShift },
        { "Return", vk::Return },
        { "Win", vk::LWin },
        { "F5", vk::F1 + 4 },
    };
    if (named.contains(name))
        return named.value(name);
    // Any other name gives the upper-cased code of its first character, so "a" and "A" both give
    // 'A', and "7" gives '7'.
    return name.at(0).toUpper().unicode(); // letters and digits are their own virtual keys
}

} // namespace

namespace testsupport {

platform::FakePlatform& resetEngine()
{
    // Each stored file is removed before its manager is reset, so the reset finds nothing left by
    // an earlier test. The preferences store is cleared before PreferencesManager is reset.
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
    platform::FakePlatform& fake = installFakePlatform();
    PreferencesManager::openStore()->clear();
    PreferencesManager::resetForTesting();
    BackupManager::resetForTesting(); // follows the new preferences
    ensureFolderExists(appDataDir());
    QFile::remove(comboListFilePath());
    QFile::remove(comboLastUseFilePath());
    LastUseFile::resetForTesting();
    QFile::remove(sensitiveApplicationsFilePath());
    SensitiveApplicationManager::resetForTesting();
    ClipboardManager::resetForTesting();
    ScriptedInputPrompt::install();
    QFile::remove(ScriptConfirmations::filePath());
    ScriptConfirmations::resetForTesting();
    // An ordinary application is put in the foreground, not a sensitive one.
    fake.setForegroundApplication(QStringLiteral("/usr/bin/gedit"));
    // Creates the combo manager last, over the cleaned state.
    ComboManager::instance();
    return fake;
}

SpCombo addCombo(QString const& keyword, QString const& snippet, MatchingMode mode)
{
    ComboList& list = ComboManager::instance().comboListRef();
    // Makes sure a first group exists before groupList()[0] is read. The keyword also serves as
    // the combo's name.
    list.ensureCorrectGrouping();
    SpCombo combo = Combo::create(keyword, keyword, snippet, QString(), mode, CaseSensitivity::CaseSensitive);
    combo->setGroup(list.groupList()[0]);
    list.append(combo);
    return combo;
}

SpCombo comboModifiedAt(
    QString const& keyword, QString const& snippet, QDateTime const& modified, GroupList const& groupList)
{
    // The date is written into the serialised object and read back with the current file format
    // version. The group is taken from groupList by its uuid.
    QJsonObject object = Combo::create(keyword, keyword, snippet)->toJsonObject(false);
    object.insert(jsonkeys::modificationDateTime, jsonkeys::dateTimeToJson(modified));
    if (groupList.size() > 0)
        object.insert(jsonkeys::group, groupList[0]->uuid().toString());
    return Combo::fromJsonObject(object, ComboList::fileFormatVersion, groupList);
}

void playSnippet(QString const& text, bool playMarkers, int eraseCount)
{
    Substitution::Request request;
    request.text = playMarkers ? EvaluatedSnippet::fromSnippetText(text) : EvaluatedSnippet::fromPlainText(text);
    request.eraseCount = eraseCount;
    request.name = QStringLiteral("Test snippet");
    Substitution(request).run();
}

void typeKeys(platform::FakePlatform& fake, QString const& keys)
{
    // "ab\bc" splits into "ab" and "c": type "ab", press Back, type "c". "\b\b" yields an empty
    // piece between them, giving two Backs.
    QStringList const pieces = keys.split(QLatin1Char('\b'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            fake.pressKey(platform::vk::Back);
        fake.typeText(pieces[i]);
    }
    // The engine handles the keys through queued connections, one event per key.
    QCoreApplication::processEvents();
}

void pressKeys(platform::FakePlatform& fake, QString const& keys)
{
    // For "Ctrl+Alt+V Enter", the last part of each token is the key and the earlier parts are
    // modifiers, in order.
    for (QString const& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList parts = token.split(QLatin1Char('+'));
        quint32 const key = virtualKeyNamed(parts.takeLast());
        QList<quint32> modifiers;
        for (QString const& modifier : parts)
            modifiers << virtualKeyNamed(modifier);
        fake.pressKeyWith(modifiers, key);
    }
}

QStringList contentOf(ComboList const& list)
{
    QStringList result;
    for (SpCombo const& combo : list)
        result.append(combo->keyword() + QLatin1Char('=') + combo->snippet());
    return result;
}

} // namespace testsupport
