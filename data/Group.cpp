/*
 * Creates groups either fresh or from the fields read from the combo list file, keeps their name,
 * description and enabled flag along with a modification time, and writes them back as JSON
 * through JsonWriter; toJsonObject reuses that writer so both outputs share one layout.
 */
#include "data/Group.h"
#include "data/JsonFields.h"
#include "data/JsonKeys.h"
#include "tolvu/JsonWriter.h"
#include <QJsonDocument>

SpGroup Group::create(QString const& name, QString const& description)
{
    SpGroup group(new Group);
    group->uuid_ = QUuid::createUuid();
    group->name_ = name;
    group->description_ = description;
    group->creationDateTime_ = QDateTime::currentDateTime();
    // Copied from the creation time so that a new group's two times are the same instant.
    group->modificationDateTime_ = group->creationDateTime_;
    return group;
}

SpGroup Group::create(QJsonObject const& object, qint32 formatVersion)
{
    return create(JsonFields(object), formatVersion);
}

SpGroup Group::create(JsonFields const& fields, qint32 formatVersion)
{
    Q_UNUSED(formatVersion) // groups have kept one layout since they were introduced
    SpGroup group(new Group);
    // A missing or malformed UUID text gives a null QUuid, which isValid() then rejects.
    group->uuid_ = QUuid::fromString(fields.string(jsonkeys::uuid));
    group->name_ = fields.string(jsonkeys::name);
    group->description_ = fields.string(jsonkeys::description);
    group->creationDateTime_ = fields.dateTime(jsonkeys::creationDateTime);
    group->modificationDateTime_ = fields.dateTime(jsonkeys::modificationDateTime);
    // Without the enabled key the group keeps its default of enabled.
    if (fields.contains(jsonkeys::enabled))
        group->enabled_ = fields.boolean(jsonkeys::enabled, false);
    return group;
}

void Group::setName(QString const& name)
{
    if (name_ == name)
        return;
    name_ = name;
    touch();
}

void Group::setDescription(QString const& description)
{
    if (description_ == description)
        return;
    description_ = description;
    touch();
}

void Group::setEnabled(bool enabled)
{
    enabled_ = enabled;
    touch();
}

bool Group::isValid() const
{
    // The description may be empty; the two times, the UUID and the name may not.
    return !creationDateTime_.isNull() && !modificationDateTime_.isNull() && !uuid_.isNull() && !name_.isEmpty();
}

QJsonObject Group::toJsonObject() const
{
    tolvu::JsonWriter writer;
    writeJson(writer);
    // Parses the writer's bytes back so the object holds exactly what writeJson produces.
    return QJsonDocument::fromJson(writer.bytes()).object();
}

void Group::writeJson(tolvu::JsonWriter& writer) const
{
    // In the order of the sorted keys, as Qt writes them.
    writer.beginObject();
    writer.key(jsonkeys::creationDateTime);
    writer.value(jsonkeys::dateTimeToJson(creationDateTime_));
    writer.key(jsonkeys::description);
    writer.value(description_);
    writer.key(jsonkeys::enabled);
    writer.value(enabled_);
    writer.key(jsonkeys::modificationDateTime);
    writer.value(jsonkeys::dateTimeToJson(modificationDateTime_));
    writer.key(jsonkeys::name);
    writer.value(name_);
    writer.key(jsonkeys::uuid);
    writer.value(uuid_.toString());
    writer.endObject();
}

void Group::touch()
{
    modificationDateTime_ = QDateTime::currentDateTime();
}
