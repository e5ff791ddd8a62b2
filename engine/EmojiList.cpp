#include "engine/EmojiList.h"
#include "data/AppPaths.h"
#include "data/ItemRoles.h"
#include "engine/EmojiLastUse.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

/// The installed data file beside the executable, else the one of a development build's source tree.
QString emojiFilePath()
{
    QDir const exeFolder(exeDir());
    QString const installed = exeFolder.filePath(QStringLiteral("emojis/emojis.json"));
    if (QFileInfo::exists(installed))
        return installed;
    return QFileInfo(exeFolder.filePath(QStringLiteral("../../../Submodules/emojilib/emojis.json")))
        .canonicalFilePath();
}

QJsonObject parseEmojiFile(QString const& path)
{
    QFile file(path);
    if (!file.exists())
        throw tolvu::Exception(QStringLiteral("could not find emoji list file."));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw tolvu::Exception(QStringLiteral("could not open emoji list file."));
    QJsonParseError error {};
    QJsonDocument const document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw tolvu::Exception(
            QStringLiteral("Invalid emoji file at index %1: %2").arg(error.offset).arg(error.errorString()));
    if (!document.isObject())
        throw tolvu::Exception(QStringLiteral("The emoji list file is invalid."));
    return document.object();
}

ApplicationPatternList::Texts excludedApplicationTexts()
{
    return { QStringLiteral("`anonymous-namespace'::loadExcludedApplicationFromFile"),
        QStringLiteral("`anonymous-namespace'::saveExcludedApplicationToFile"),
        QCoreApplication::translate("EmojiList",
            "<html><head/><body><p>Use this dialog to list applications in which emoji substitution should "
            "be disabled.</p><p>List applications using their process name (e.g, notepad.exe). Wildcards "
            "are accepted.</p></body></html>"),
        QCoreApplication::translate("EmojiList", "Are you sure you want to reset the list of excluded applications?"),
        QCoreApplication::translate("EmojiList", "The emoji-excluded applications file could not be saved.") };
}

QString parsingFailureMessage(QString const& reason)
{
    return QStringLiteral("Error parsing emoji list file%1")
        .arg(reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(reason));
}

} // namespace

EmojiList& EmojiList::instance()
{
    // Saving the last-use times needs the application's identity and log, which are gone by the
    // time static objects are destroyed: leave with the application object at the latest.
    static bool const destroyedWithApplication = (qAddPostRoutine(&EmojiList::destroyInstance), true);
    Q_UNUSED(destroyedWithApplication)
    return Singleton::instance();
}

void EmojiList::destroyInstance()
{
    held().reset();
}

EmojiList::EmojiList()
    : QAbstractTableModel(nullptr)
    , excludedApplications_(emojiExcludedApplicationsFilePath(), excludedApplicationTexts())
{
    excludedApplications_.load();
}

EmojiList::~EmojiList()
{
    saveEmojiLastUseDateTimes(emojis_);
}

void EmojiList::load()
{
    unload();
    QString const path = emojiFilePath();
    if (path.isEmpty()) {
        debugLog().addWarning(QStringLiteral("Could not find the emoji list file."));
        return;
    }
    beginResetModel();
    try {
        readEmojiFile(path);
    } catch (tolvu::Exception const& e) {
        debugLog().addWarning(parsingFailureMessage(e.messageText()));
    }
    endResetModel();
}

void EmojiList::unload()
{
    saveEmojiLastUseDateTimes(emojis_);
    clear();
}

void EmojiList::clear()
{
    beginResetModel();
    emojis_.clear();
    endResetModel();
}

void EmojiList::readEmojiFile(QString const& path)
{
    QJsonObject const object = parseEmojiFile(path);
    for (auto it = object.begin(); it != object.end(); ++it)
        appendEmoji(it.key(), it.value());
    loadEmojiLastUseDateTimes([this](QString const& shortcode) { return find(shortcode); });
}

void EmojiList::appendEmoji(QString const& shortcode, QJsonValue const& entry)
{
    QJsonValue const character = entry.toObject().value(QStringLiteral("char"));
    if (!entry.isObject() || !character.isString() || character.toString().isEmpty())
        throw tolvu::Exception(QString());
    emojis_.append(std::make_shared<Emoji>(
        shortcode, character.toString(), entry.toObject().value(QStringLiteral("category")).toString()));
}

SpEmoji EmojiList::find(QString const& shortcode) const
{
    for (SpEmoji const& emoji : emojis_)
        if (emoji->shortcode() == shortcode)
            return emoji;
    return nullptr;
}

bool EmojiList::isExcludedApplication(QString const& exeName) const
{
    return excludedApplications_.matches(exeName);
}

int EmojiList::rowCount(QModelIndex const&) const
{
    return 0;
}

int EmojiList::columnCount(QModelIndex const&) const
{
    return 1;
}

QVariant EmojiList::data(QModelIndex const& index, int role) const
{
    int const row = index.row();
    if (row < 0 || row >= emojis_.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return emojis_[row]->value();
    case itemroles::itemType: return itemroles::emojiItem;
    case itemroles::object: return QVariant::fromValue(emojis_[row]);
    default: return QVariant();
    }
}
