#ifndef VARNEL_DATA_COMBOLISTFILECONTENT_H
#define VARNEL_DATA_COMBOLISTFILECONTENT_H

#include "data/JsonFields.h"
#include <QByteArray>
#include <vector>

/// The members of a combo list file read straight from its bytes: the format version and the
/// fields of every group and combo object, before any of them is checked. Only a document of the
/// expected shape is taken; anything else (not JSON, a member of the wrong type, a missing one) is
/// left to the reader of the QJsonDocument, whose messages tell the user what is wrong.
class ComboListFileContent {
public:
    /// Empty content when `bytes` do not hold a document of the expected shape.
    static ComboListFileContent read(QByteArray const& bytes);

    bool isValid() const { return valid_; }
    qint32 formatVersion() const { return formatVersion_; }
    std::vector<JsonFields> const& groups() const { return groups_; }
    std::vector<JsonFields> const& combos() const { return combos_; }

private:
    bool readRoot(tolvu::JsonReader& reader);
    bool readMember(tolvu::JsonReader& reader, QLatin1String key);
    static bool readObjects(tolvu::JsonReader& reader, std::vector<JsonFields>& objects);

    bool valid_ = false;
    qint32 formatVersion_ = 0;
    bool hasVersion_ = false;
    bool hasGroups_ = false;
    bool hasCombos_ = false;
    std::vector<JsonFields> groups_;
    std::vector<JsonFields> combos_;
};

#endif
