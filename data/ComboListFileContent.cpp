/*
 * Pulls the format version and the group and combo objects out of a combo list file's bytes with a
 * streaming JSON reader, without building a QJsonDocument. read() drives readRoot, which walks the
 * root object's members through readMember; readMember hands the groups and combos arrays to
 * readObjects, which has JsonFields read each element. Any step returning false ends the walk, and
 * read() then gives default, invalid content.
 */
#include "data/ComboListFileContent.h"
#include "data/JsonKeys.h"
#include "tolvu/JsonReader.h"
#include <utility>

namespace {

/// Format version from which the file carries groups.
qint32 const groupsVersion = 3;

} // namespace

ComboListFileContent ComboListFileContent::read(QByteArray const& bytes)
{
    ComboListFileContent content;
    tolvu::JsonReader reader(bytes);
    // Also needs nothing after the root object and, from version 3 on, a groups member: a version
    // 2 file without groups is taken, a version 3 file without groups gives invalid content.
    bool const complete = content.readRoot(reader) && reader.atEnd() && content.hasVersion_ && content.hasCombos_
        && (content.hasGroups_ || content.formatVersion_ < groupsVersion);
    if (!complete)
        return ComboListFileContent();
    content.valid_ = true;
    return content;
}

bool ComboListFileContent::readRoot(tolvu::JsonReader& reader)
{
    if (reader.peek() != tolvu::JsonReader::Type::Object || !reader.beginObject())
        return false;
    QLatin1String key;
    while (reader.nextPlainMember(key))
        if (!readMember(reader, key))
            return false;
    // The member loop also stops on a reader error, so failed() tells that apart from the end of
    // the object.
    return !reader.failed();
}

bool ComboListFileContent::readMember(tolvu::JsonReader& reader, QLatin1String key)
{
    // A repeated member is left to Qt's parser, which decides which one counts.
    auto const readOnce = [](bool& seen) { return !std::exchange(seen, true); };
    if (key == jsonkeys::fileFormatVersion)
        return readOnce(hasVersion_) && reader.peek() == tolvu::JsonReader::Type::Number
            && reader.readInteger(formatVersion_);
    if (key == jsonkeys::groups)
        return readOnce(hasGroups_) && readObjects(reader, groups_);
    if (key == jsonkeys::combos)
        return readOnce(hasCombos_) && readObjects(reader, combos_);
    return reader.skipValue();
}

bool ComboListFileContent::readObjects(tolvu::JsonReader& reader, std::vector<JsonFields>& objects)
{
    if (reader.peek() != tolvu::JsonReader::Type::Array || !reader.beginArray())
        return false;
    while (reader.nextElement()) {
        objects.emplace_back();
        if (reader.peek() != tolvu::JsonReader::Type::Object || !objects.back().read(reader))
            return false;
    }
    return !reader.failed();
}
