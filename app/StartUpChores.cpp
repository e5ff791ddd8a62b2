#include "app/StartUpChores.h"
#include "data/AppPaths.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/UpdateDialog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The texts of the start-up chores, translated in the context "StartUp".
class StartUp {
    Q_DECLARE_TR_FUNCTIONS(StartUp)
};

QString richTextPromptBody()
{
    QString const link
        = QStringLiteral("<a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">%2</span></a>")
              .arg(richTextReleaseUrl(), StartUp::tr("Varnel v7.2"));
    return QStringLiteral("<p>%1</p><p></p><p>%2</p><p>%3</p>")
        .arg(StartUp::tr("Your combo list contains rich text combos. Varnel does not support rich text anymore."),
            StartUp::tr("- Click on the 'Convert' button to convert your rich text combos to plain text."),
            StartUp::tr(
                "- Click on the 'Exit' button to quit the application. If you want to keep using rich text combos, "
                "you can re-install %1.")
                .arg(link));
}

void resetPickerShortcutHoldingWindowsKey()
{
    SpShortcut const defaultShortcut = PreferencesManager::defaultComboPickerShortcut();
    PreferencesManager::instance().setComboPickerShortcut(defaultShortcut);
    debugLog().addWarning(
        QStringLiteral("Thecombo picker shortcut contained the Windows key. It has been reset to the default value."));
    tolvu::Dialogs::information(nullptr, StartUp::tr("Error"),
        StartUp::tr("Starting with Varnel v13.0, the combo picker shortcut cannot contain the Windows "
                    "key.The shortcut is now %1.")
            .arg(defaultShortcut->toString()),
        QMessageBox::Ok);
}

} // namespace

void deleteFileMarkedForDeletion()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    QString const path = preferences.markedForDeletion();
    if (path.isEmpty())
        return;
    // Forgotten before the attempt, so a file that cannot be removed is not tried at every start.
    preferences.removeMarkedForDeletion();
    removeFileMarkedForDeletion(path);
}

void removeFileMarkedForDeletion(QString const& path)
{
    QString const nativePath = QDir::toNativeSeparators(path);
    if (!UpdateDialog::isDownloadedInstallerPath(path))
        debugLog().addWarning(QStringLiteral("The following file was marked for deletion but is not an installer "
                                             "downloaded by Varnel, so it was left alone: %1")
                                  .arg(nativePath));
    else if (!QFile::exists(path))
        debugLog().addWarning(
            QStringLiteral("The following file was marked for deletion but does not exist: %1").arg(nativePath));
    else if (QFile::remove(path))
        debugLog().addInfo(QStringLiteral("The following file was successfully removed: %1").arg(nativePath));
    else
        debugLog().addWarning(
            QStringLiteral("The following file was marked for deletion but could not be removed: %1").arg(nativePath));
}

bool comboListHasRichTextCombos(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QJsonDocument const doc = QJsonDocument::fromJson(file.readAll());
    QJsonValue const combos = doc.object().value(QStringLiteral("combos"));
    if (!combos.isArray())
        return false;
    for (QJsonValue const& combo : combos.toArray()) {
        QJsonValue const useHtml = combo.toObject().value(QStringLiteral("useHtml"));
        if (useHtml.isBool() && useHtml.toBool())
            return true;
    }
    return false;
}

bool migrateRichTextCombos()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    if (preferences.alreadyLaunched() && !preferences.alreadyConvertedRichTextCombos()
        && comboListHasRichTextCombos(comboListFilePath()) && !showRichTextConversionPrompt())
        return false;
    // The snippets themselves become plain text when the combos are read.
    preferences.setAlreadyConvertedRichTextCombos(true);
    return true;
}

bool showRichTextConversionPrompt()
{
    QStringList const buttons { StartUp::tr("&Convert"), StartUp::tr("E&xit") };
    return tolvu::Dialogs::choice(
               nullptr, QMessageBox::Warning, StartUp::tr("Warning"), richTextPromptBody(), buttons, Qt::RichText)
        == 0;
}

void checkPickerShortcut(std::function<bool()> const& registerPickerShortcut)
{
    PreferencesManager& preferences = PreferencesManager::instance();
    if (!preferences.comboPickerEnabled())
        return;
    SpShortcut shortcut = preferences.comboPickerShortcut();
    if (!shortcut)
        return;
    if (shortcut->modifiers().testFlag(Qt::MetaModifier)) {
        resetPickerShortcutHoldingWindowsKey();
        shortcut = preferences.comboPickerShortcut();
    }
    if (!registerPickerShortcut || registerPickerShortcut())
        return;
    preferences.setComboPickerEnabled(false);
    debugLog().addError(
        QStringLiteral("The shortcut for the combo picker windows (%1) could not be registered. The combo "
                       "picker has been turned off.")
            .arg(shortcut->toString()));
    tolvu::Dialogs::critical(nullptr, StartUp::tr("Error"),
        StartUp::tr("The shortcut for the combo picker window could not be registered. The combo picker has "
                    "been turned off."),
        QMessageBox::Ok);
}
