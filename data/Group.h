#ifndef VARNEL_DATA_GROUP_H
#define VARNEL_DATA_GROUP_H

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <memory>

class Group;
class JsonFields;
namespace tolvu {
class JsonWriter;
}
using SpGroup = std::shared_ptr<Group>;

/// A named container of combos, identified by its UUID. Disabling a group takes all its combos out of
/// substitution. Always handled through SpGroup so that the models and dialogs share one object.
class Group {
public:
    /// A new enabled group with a fresh UUID, created and modified now.
    static SpGroup create(QString const& name, QString const& description = QString());
    /// A group read from its JSON object; not validated (see isValid()).
    static SpGroup create(QJsonObject const& object, qint32 formatVersion);
    static SpGroup create(JsonFields const& fields, qint32 formatVersion);

    QUuid uuid() const { return uuid_; }
    QString name() const { return name_; }
    QString description() const { return description_; }
    QDateTime creationDateTime() const { return creationDateTime_; }
    QDateTime modificationDateTime() const { return modificationDateTime_; }
    bool isEnabled() const { return enabled_; }

    /// Both setters stamp the modification time only when the text really changes.
    void setName(QString const& name);
    void setDescription(QString const& description);
    /// Stamps the modification time even when the flag does not change.
    void setEnabled(bool enabled);

    bool isValid() const;
    QJsonObject toJsonObject() const;
    /// Writes the object that toJsonObject() gives, as the combo list file holds it.
    void writeJson(tolvu::JsonWriter& writer) const;

private:
    Group() = default;
    void touch();

    QUuid uuid_;
    QString name_;
    QString description_;
    QDateTime creationDateTime_;
    QDateTime modificationDateTime_;
    bool enabled_ = true;
};

Q_DECLARE_METATYPE(SpGroup)

#endif
