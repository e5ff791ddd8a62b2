#include "data/Group.h"
#include "data/JsonKeys.h"

SpGroup Group::create(QString const& name, QString const& description)
{
    SpGroup group(new Group);
    group->uuid_ = QUuid::createUuid();
    group->name_ = name;
    group->description_ = description;
    group->creationDateTime_ = QDateTime::currentDateTime();
    group->modificationDateTime_ = group->creationDateTime_;
    return group;
}

SpGroup Group::create(QJsonObject const& object, qint32 formatVersion)
{
    Q_UNUSED(formatVersion) // groups have kept one layout since they were introduced
    SpGroup group(new Group);
    group->uuid_ = QUuid::fromString(object[jsonkeys::uuid].toString());
    group->name_ = object[jsonkeys::name].toString();
    group->description_ = object[jsonkeys::description].toString();
    group->creationDateTime_ = jsonkeys::dateTimeFromJson(object[jsonkeys::creationDateTime]);
    group->modificationDateTime_ = jsonkeys::dateTimeFromJson(object[jsonkeys::modificationDateTime]);
    if (object.contains(jsonkeys::enabled))
        group->enabled_ = object[jsonkeys::enabled].toBool();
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
    return !creationDateTime_.isNull() && !modificationDateTime_.isNull() && !uuid_.isNull() && !name_.isEmpty();
}

QJsonObject Group::toJsonObject() const
{
    return QJsonObject { { jsonkeys::uuid, uuid_.toString() }, { jsonkeys::name, name_ },
        { jsonkeys::description, description_ },
        { jsonkeys::creationDateTime, jsonkeys::dateTimeToJson(creationDateTime_) },
        { jsonkeys::modificationDateTime, jsonkeys::dateTimeToJson(modificationDateTime_) },
        { jsonkeys::enabled, enabled_ } };
}

void Group::touch()
{
    modificationDateTime_ = QDateTime::currentDateTime();
}
