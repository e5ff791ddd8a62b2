#ifndef VARNEL_ENGINE_EMOJI_H
#define VARNEL_ENGINE_EMOJI_H

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <memory>

/// One emoji of the emoji list: the shortcode typed between the delimiters, the emoji itself, the
/// category given by the data file and the date-time of its last insertion (null when never used).
class Emoji {
public:
    Emoji(QString shortcode, QString value, QString category);

    QString const& shortcode() const { return shortcode_; }
    QString const& value() const { return value_; }
    QString const& category() const { return category_; }
    QDateTime const& lastUseDateTime() const { return lastUseDateTime_; }
    void setLastUseDateTime(QDateTime const& dateTime) { lastUseDateTime_ = dateTime; }

private:
    QString shortcode_;
    QString value_;
    QString category_;
    QDateTime lastUseDateTime_;
};

using SpEmoji = std::shared_ptr<Emoji>;

Q_DECLARE_METATYPE(SpEmoji)

#endif
