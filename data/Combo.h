#ifndef VARNEL_DATA_COMBO_H
#define VARNEL_DATA_COMBO_H

#include "data/CaseSensitivity.h"
#include "data/Group.h"
#include "data/MatchingMode.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>

class Combo;
class GroupList;
class JsonFields;
namespace tolvu {
class JsonWriter;
}
using SpCombo = std::shared_ptr<Combo>;

/// One keyword/snippet pair with its identity, time stamps, matching rule and on/off flag. Always held
/// through SpCombo: the combo list, the picker and the dialogs share the same objects.
class Combo {
    Q_DECLARE_TR_FUNCTIONS(Combo)
public:
    /// A new combo with a fresh UUID, created and modified now, without group.
    static SpCombo create(QString const& name, QString const& keyword, QString const& snippet,
        QString const& description = QString(), MatchingMode matchingMode = MatchingMode::Default,
        CaseSensitivity caseSensitivity = CaseSensitivity::Default, bool enabled = true);
    /// Reads a combo object of any format version up to the current one; the group is looked up in
    /// `groupList`. Unreadable fields give empty or null values, so the caller checks isValid().
    static SpCombo fromJsonObject(QJsonObject const& object, qint32 formatVersion, GroupList const& groupList);
    static SpCombo fromJsonFields(JsonFields const& fields, qint32 formatVersion, GroupList const& groupList);
    /// A new combo like `source`, with its own identity and an empty keyword.
    static SpCombo duplicate(Combo const& source);
    /// The plain text of a rich-text snippet, without object replacement characters.
    static QString htmlToPlainText(QString const& html);

    QUuid uuid() const { return uuid_; }
    QString name() const { return name_; }
    QString keyword() const { return keyword_; }
    QString snippet() const { return snippet_; }
    QString description() const { return description_; }
    SpGroup group() const { return group_; }
    QDateTime creationDateTime() const { return creationDateTime_; }
    QDateTime modificationDateTime() const { return modificationDateTime_; }
    QDateTime lastUseDateTime() const { return lastUseDateTime_; }
    bool isEnabled() const { return enabled_; }
    /// With `resolveDefault`, Default is replaced by the application-wide default preference.
    MatchingMode matchingMode(bool resolveDefault) const;
    CaseSensitivity caseSensitivity(bool resolveDefault) const;

    // These stamp the modification time, and only when the value really changes.
    void setName(QString const& name);
    void setKeyword(QString const& keyword);
    /// Counts the keyword changes of every combo, so that an index of keywords knows when it is out
    /// of date.
    static quint64 keywordChangeCount();
    void setSnippet(QString const& snippet);
    void setDescription(QString const& description);
    void setMatchingMode(MatchingMode mode);
    void setCaseSensitivity(CaseSensitivity sensitivity);
    /// Groups are compared by object identity.
    void setGroup(SpGroup const& group);
    // Neither of these is an edit of the combo, so neither stamps it.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setLastUseDateTime(QDateTime const& dateTime) { lastUseDateTime_ = dateTime; }
    /// A new identity, for a combo taken into another list (an import) as a combo of its own.
    void renewUuid() { uuid_ = QUuid::createUuid(); }

    bool isValid() const;
    /// Enabled, and in no group or in an enabled one: only such combos take part in substitution.
    bool isUsable() const;
    /// Whether `text`, typed since the last word break, completes the keyword.
    bool matchesForInput(QString const& text) const;

    QJsonObject toJsonObject(bool includeGroup) const;
    /// Writes the object that toJsonObject() gives, as the combo list file holds it.
    void writeJson(tolvu::JsonWriter& writer, bool includeGroup) const;

private:
    Combo() = default;
    void touch();
    template<typename T> void setStamped(T& field, T const& value);

    QUuid uuid_;
    QString name_;
    QString keyword_;
    QString snippet_;
    QString description_;
    MatchingMode matchingMode_ = MatchingMode::Default;
    CaseSensitivity caseSensitivity_ = CaseSensitivity::Default;
    SpGroup group_;
    QDateTime creationDateTime_;
    QDateTime modificationDateTime_;
    QDateTime lastUseDateTime_;
    bool enabled_ = true;
};

Q_DECLARE_METATYPE(SpCombo)

#endif
