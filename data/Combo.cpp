/*
 * Builds combos, either new or read from combo objects of older file formats, and writes them back
 * in the current format. Each version constant decides whether a field is read under its current
 * key or a legacy key, or left at its default. Every setter goes through setStamped(), which
 * updates the modification time only on a real change. matchesForInput() resolves Default matching
 * mode and case sensitivity through the preferences at call time. A file-wide counter records
 * keyword edits across all combos.
 */
#include "data/Combo.h"
#include "data/GroupList.h"
#include "data/JsonFields.h"
#include "data/JsonKeys.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/JsonWriter.h"
#include <QJsonDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

/// Format version from which each combo field is read under its current key or in its current form.
qint32 const currentKeywordVersion = 2;
// A format 2 file therefore reads the keyword and snippet under their current keys but the dates
// under the legacy keys.
qint32 const currentDateKeysVersion = 3;
qint32 const matchingModeVersion = 9;
qint32 const descriptionVersion = 10;

/// Out-of-range modes are clamped, so an unknown large value still matches loosely.
MatchingMode clampedMatchingMode(int value)
{
    // Any value below Default becomes Default, and any value above Loose becomes Loose.
    return MatchingMode(std::clamp(value, int(MatchingMode::Default), int(MatchingMode::Loose)));
}

/// Out-of-range sensitivities, negative ones included, fall back to the application default.
CaseSensitivity checkedCaseSensitivity(int value)
{
    // The unsigned cast turns a negative value into a huge one, so a single comparison rejects
    // both -1 and 3.
    return unsigned(value) <= unsigned(CaseSensitivity::CaseInsensitive) ? CaseSensitivity(value)
                                                                         : CaseSensitivity::Default;
}

MatchingMode matchingModeFromJson(JsonFields const& fields, qint32 formatVersion)
{
    // From format 9 the stored mode is read directly, with Strict as the fallback value. Older
    // files only carry a loose-match flag, which maps to Loose when true and to Default otherwise.
    if (formatVersion >= matchingModeVersion)
        return clampedMatchingMode(fields.integer(jsonkeys::matchingMode, int(MatchingMode::Strict)));
    if (fields.contains(jsonkeys::legacyUseLooseMatch) && fields.boolean(jsonkeys::legacyUseLooseMatch, false))
        return MatchingMode::Loose;
    return MatchingMode::Default;
}

CaseSensitivity caseSensitivityFromJson(JsonFields const& fields, qint32 formatVersion)
{
    // Files older than format 10 store no sensitivity.
    if (formatVersion < descriptionVersion)
        return CaseSensitivity::Default;
    return checkedCaseSensitivity(fields.integer(jsonkeys::caseSensitivity, 0));
}

SpGroup groupFromJson(JsonFields const& fields, GroupList const& groupList)
{
    if (!fields.contains(jsonkeys::group))
        return nullptr;
    // An unknown or malformed group reference is logged and the combo is kept without a group.
    auto const found = groupList.findByUuid(QUuid::fromString(fields.string(jsonkeys::group)));
    if (found != groupList.end())
        return *found;
    debugLog().addWarning(QStringLiteral("While parsing combo file, a combo with an invalid group was found."));
    return nullptr;
}

} // namespace

SpCombo Combo::create(QString const& name, QString const& keyword, QString const& snippet, QString const& description,
    MatchingMode matchingMode, CaseSensitivity caseSensitivity, bool enabled)
{
    // Created with new because the constructor is private.
    SpCombo combo(new Combo);
    combo->uuid_ = QUuid::createUuid();
    combo->name_ = name;
    combo->keyword_ = keyword;
    combo->snippet_ = snippet;
    combo->description_ = description;
    combo->matchingMode_ = matchingMode;
    combo->caseSensitivity_ = caseSensitivity;
    combo->creationDateTime_ = QDateTime::currentDateTime();
    combo->modificationDateTime_ = combo->creationDateTime_;
    combo->enabled_ = enabled;
    return combo;
}

SpCombo Combo::fromJsonObject(QJsonObject const& object, qint32 formatVersion, GroupList const& groupList)
{
    return fromJsonFields(JsonFields(object), formatVersion, groupList);
}

SpCombo Combo::fromJsonFields(JsonFields const& fields, qint32 formatVersion, GroupList const& groupList)
{
    bool const currentKeys = formatVersion >= currentKeywordVersion;
    bool const currentDateKeys = formatVersion >= currentDateKeysVersion;
    SpCombo combo(new Combo);
    combo->uuid_ = QUuid::fromString(fields.string(jsonkeys::uuid));
    combo->name_ = fields.string(jsonkeys::name);
    combo->keyword_ = fields.string(currentKeys ? jsonkeys::keyword : jsonkeys::legacyKeyword);
    combo->snippet_ = fields.string(currentKeys ? jsonkeys::snippet : jsonkeys::legacySnippet);
    if (formatVersion >= descriptionVersion)
        combo->description_ = fields.string(jsonkeys::description);
    combo->caseSensitivity_ = caseSensitivityFromJson(fields, formatVersion);
    combo->creationDateTime_ = fields.dateTime(currentDateKeys ? jsonkeys::creationDateTime : jsonkeys::legacyCreated);
    combo->modificationDateTime_
        = fields.dateTime(currentDateKeys ? jsonkeys::modificationDateTime : jsonkeys::legacyLastModified);
    combo->enabled_ = fields.boolean(jsonkeys::enabled, true);
    // The useHtml flag is never written back by writeJson(), so after one save the converted plain
    // text is all that remains.
    if (fields.boolean(jsonkeys::useHtml, false))
        combo->snippet_ = htmlToPlainText(combo->snippet_);
    combo->group_ = groupFromJson(fields, groupList);
    combo->matchingMode_ = matchingModeFromJson(fields, formatVersion);
    // An upgraded combo counts as modified by the upgrade.
    if (formatVersion < descriptionVersion)
        combo->modificationDateTime_ = QDateTime::currentDateTime();
    return combo;
}

SpCombo Combo::duplicate(Combo const& source)
{
    // The empty keyword keeps the copy from ever matching input, because matchesForInput() rejects
    // an empty keyword, until the user gives it one.
    SpCombo combo = create(source.name_, QString(), source.snippet_, source.description_, source.matchingMode_,
        source.caseSensitivity_, source.enabled_);
    combo->setGroup(source.group_);
    return combo;
}

QString Combo::htmlToPlainText(QString const& html)
{
    // Rich-text objects such as images become replacement characters in plain text, and those are
    // dropped here.
    return QTextDocumentFragment::fromHtml(html).toPlainText().remove(QChar::ObjectReplacementCharacter);
}

MatchingMode Combo::matchingMode(bool resolveDefault) const
{
    if (resolveDefault && matchingMode_ == MatchingMode::Default)
        return PreferencesManager::instance().defaultMatchingMode();
    return matchingMode_;
}

CaseSensitivity Combo::caseSensitivity(bool resolveDefault) const
{
    if (resolveDefault && caseSensitivity_ == CaseSensitivity::Default)
        return PreferencesManager::instance().defaultCaseSensitivity();
    return caseSensitivity_;
}

template<typename T> void Combo::setStamped(T& field, T const& value)
{
    // Assigning an equal value leaves the modification time untouched.
    if (field == value)
        return;
    field = value;
    touch();
}

void Combo::setName(QString const& name)
{
    setStamped(name_, name);
}

namespace {

// Shared by all combos. It is incremented before setStamped() compares values, so setting an
// unchanged keyword still raises the count.
quint64 keywordChanges = 0;

} // namespace

void Combo::setKeyword(QString const& keyword)
{
    ++keywordChanges;
    setStamped(keyword_, keyword);
}

quint64 Combo::keywordChangeCount()
{
    return keywordChanges;
}

void Combo::setSnippet(QString const& snippet)
{
    setStamped(snippet_, snippet);
}

void Combo::setDescription(QString const& description)
{
    setStamped(description_, description);
}

void Combo::setMatchingMode(MatchingMode mode)
{
    setStamped(matchingMode_, mode);
}

void Combo::setCaseSensitivity(CaseSensitivity sensitivity)
{
    setStamped(caseSensitivity_, sensitivity);
}

void Combo::setGroup(SpGroup const& group)
{
    setStamped(group_, group);
}

bool Combo::isValid() const
{
    // Name and keyword may be empty; an empty snippet, a null UUID or a missing date makes the
    // combo invalid.
    return !creationDateTime_.isNull() && !modificationDateTime_.isNull() && !uuid_.isNull() && !snippet_.isEmpty();
}

bool Combo::isUsable() const
{
    // A combo with no group depends only on its own flag.
    return enabled_ && (!group_ || group_->isEnabled());
}

bool Combo::matchesForInput(QString const& text) const
{
    if (keyword_.isEmpty())
        return false;
    // Only CaseInsensitive relaxes the comparison; CaseSensitive and a Default that resolves to it
    // both compare exactly.
    Qt::CaseSensitivity const sensitivity
        = caseSensitivity(true) == CaseSensitivity::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Loose matches a keyword at the end of the typed text: keyword "sig" matches "xsig" when
    // loose, but only "sig" itself when strict.
    if (matchingMode(true) == MatchingMode::Loose)
        return text.endsWith(keyword_, sensitivity);
    return text.compare(keyword_, sensitivity) == 0;
}

QJsonObject Combo::toJsonObject(bool includeGroup) const
{
    tolvu::JsonWriter writer;
    writeJson(writer, includeGroup);
    // Going through the writer's bytes keeps this object identical to what writeJson() puts in the
    // file.
    return QJsonDocument::fromJson(writer.bytes()).object();
}

void Combo::writeJson(tolvu::JsonWriter& writer, bool includeGroup) const
{
    // In the order of the sorted keys, as Qt writes them.
    writer.beginObject();
    writer.key(jsonkeys::caseSensitivity);
    // The stored value is written, not the resolved one, so Default stays Default and keeps
    // following the preference.
    writer.value(int(caseSensitivity_));
    writer.key(jsonkeys::creationDateTime);
    writer.value(jsonkeys::dateTimeToJson(creationDateTime_));
    writer.key(jsonkeys::description);
    writer.value(description_);
    writer.key(jsonkeys::enabled);
    writer.value(enabled_);
    // The group is written only when asked for and when the combo has one. Exports omit it,
    // because group UUIDs mean nothing in another list.
    if (includeGroup && group_) {
        writer.key(jsonkeys::group);
        writer.value(group_->uuid().toString());
    }
    writer.key(jsonkeys::keyword);
    writer.value(keyword_);
    writer.key(jsonkeys::matchingMode);
    writer.value(int(matchingMode_));
    writer.key(jsonkeys::modificationDateTime);
    writer.value(jsonkeys::dateTimeToJson(modificationDateTime_));
    writer.key(jsonkeys::name);
    writer.value(name_);
    writer.key(jsonkeys::snippet);
    writer.value(snippet_);
    writer.key(jsonkeys::uuid);
    writer.value(uuid_.toString());
    writer.endObject();
}

void Combo::touch()
{
    modificationDateTime_ = QDateTime::currentDateTime();
}
