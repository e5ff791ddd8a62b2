#ifndef VARNEL_ENGINE_EMOJILIST_H
#define VARNEL_ENGINE_EMOJILIST_H

#include "engine/ApplicationPatternList.h"
#include "engine/Emoji.h"
#include "tolvu/Singleton.h"
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QJsonValue>
#include <QList>
#include <QStringList>

/// Every emoji that shortcodes can name, read from the emoji data file installed beside the
/// executable, and the applications in which emoji substitution is disabled. The model exposes the
/// item roles shared with the combo list but has no rows of its own: the picker and the last-use file
/// walk the emojis directly.
class EmojiList : public QAbstractTableModel, public tolvu::Singleton<EmojiList> {
    Q_DECLARE_TR_FUNCTIONS(EmojiList)
    friend class tolvu::Singleton<EmojiList>;

public:
    using const_iterator = QList<SpEmoji>::const_iterator;

    /// The application's emoji list; the first call creates it and reads the excluded applications.
    static EmojiList& instance();
    /// Destroys the list (saving its last-use times); the next instance() creates a fresh one. Runs at
    /// the latest when the application object is destroyed; resetForTesting() does the same.
    static void destroyInstance();

    ~EmojiList() override;
    EmojiList(EmojiList const&) = delete;
    EmojiList& operator=(EmojiList const&) = delete;

    /// Saves the last-use times, then reads the emoji file again. Failures are logged as warnings.
    void load();
    /// Saves the last-use times and empties the list.
    void unload();
    /// The emoji whose shortcode is exactly `shortcode` (case-sensitive), or null.
    SpEmoji find(QString const& shortcode) const;
    bool isEmpty() const { return emojis_.isEmpty(); }
    qsizetype size() const { return emojis_.size(); }
    const_iterator begin() const { return emojis_.cbegin(); }
    const_iterator end() const { return emojis_.cend(); }

    /// Whether one of the excluded-application wildcard patterns matches `exeName`, ignoring case.
    bool isExcludedApplication(QString const& exeName) const;
    QStringList excludedApplications() const { return excludedApplications_.patterns(); }
    ApplicationPatternList& excludedApplicationList() { return excludedApplications_; }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;

private:
    EmojiList();
    void clear();
    void readEmojiFile(QString const& path);
    void appendEmoji(QString const& shortcode, QJsonValue const& entry);

    QList<SpEmoji> emojis_;
    ApplicationPatternList excludedApplications_;
};

#endif
