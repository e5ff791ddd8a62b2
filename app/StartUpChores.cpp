#include "app/StartUpChores.h"
#include "app/AppPaths.h"
#include "tolvu/DebugLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::function<bool()>& richTextPromptAnswerer()
{
    static std::function<bool()> answerer;
    return answerer;
}

QString tr(char const* text)
{
    return QCoreApplication::translate("StartUp", text);
}

QString richTextPromptBody()
{
    QString const link
        = QStringLiteral("<a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">%2</span></a>")
              .arg(richTextReleaseUrl(), tr("Varnel v7.2"));
    return QStringLiteral("<p>%1</p><p></p><p>%2</p><p>%3</p>")
        .arg(tr("Your combo list contains rich text combos. Varnel does not support rich text anymore."),
            tr("- Click on the 'Convert' button to convert your rich text combos to plain text."),
            tr("- Click on the 'Exit' button to quit the application. If you want to keep using rich text combos, "
               "you can re-install %1.")
                .arg(link));
}

} // namespace

void deleteFileMarkedForDeletion()
{
    // Seam: the preferences manager takes this place once it exists (read `markedForDeletion`,
    // remove the key first so the attempt is made only once, then removeFileMarkedForDeletion).
}

void removeFileMarkedForDeletion(QString const& path)
{
    QString const nativePath = QDir::toNativeSeparators(path);
    if (!QFile::exists(path))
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

bool showRichTextConversionPrompt()
{
    if (richTextPromptAnswerer())
        return richTextPromptAnswerer()();
    QMessageBox box(QMessageBox::Warning, tr("Warning"), richTextPromptBody());
    box.setTextFormat(Qt::RichText);
    QPushButton* convertButton = box.addButton(tr("&Convert"), QMessageBox::AcceptRole);
    QPushButton* exitButton = box.addButton(tr("E&xit"), QMessageBox::RejectRole);
    box.setDefaultButton(convertButton);
    box.setEscapeButton(exitButton);
    box.exec();
    return box.clickedButton() == convertButton;
}

void setRichTextPromptAnswererForTesting(std::function<bool()> answerer)
{
    richTextPromptAnswerer() = std::move(answerer);
}

void checkPickerShortcut()
{
    // Seam: needs the preferences manager (ComboPickerEnabled, the picker shortcut and its default)
    // and the global shortcut manager that registers the picker's hot key; both take this place
    // once they exist.
}
