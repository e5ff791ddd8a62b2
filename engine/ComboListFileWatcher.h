#ifndef VARNEL_ENGINE_COMBOLISTFILEWATCHER_H
#define VARNEL_ENGINE_COMBOLISTFILEWATCHER_H

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

/// Notices when the combo list file changes on disk without Varnel writing it, as when a sync
/// folder brings the list from another machine, and announces it once the writes have settled and
/// no editing window holds the list. Varnel's own saves are recognised by the file they leave
/// behind, so they never come back as a change.
class ComboListFileWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 500;

    /// Kept by an editing window while it is open: an outside change waits until the last one goes.
    class Hold {
    public:
        explicit Hold(ComboListFileWatcher* watcher);
        ~Hold();
        Hold(Hold const&) = delete;
        Hold& operator=(Hold const&) = delete;

    private:
        QPointer<ComboListFileWatcher> watcher_;
    };

    explicit ComboListFileWatcher(QObject* parent = nullptr);
    ~ComboListFileWatcher() override;

    /// Watches `filePath` from now on, taking its present state as known.
    void watch(QString const& filePath);
    /// Takes the file as it is now as Varnel's own version: call after every load and save.
    void rememberFileState();
    bool isHeld() const { return holdCount_ > 0; }
    /// The file is not as Varnel left it or last loaded it (a change may not be announced yet).
    bool fileChangedOutside() const { return !filePath_.isEmpty() && currentState() != knownState_; }

signals:
    /// The file holds something Varnel neither wrote nor loaded; it may also be gone or unreadable.
    void changedOnDisk(QString const& filePath);

private:
    struct FileState {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(FileState const& other) const
        {
            return exists == other.exists && size == other.size && modified == other.modified;
        }
        bool operator!=(FileState const& other) const { return !(*this == other); }
    };

    FileState currentState() const;
    void onFileSystemEvent();
    void onSettled();
    void addHold() { ++holdCount_; }
    void releaseHold();

    /// Owned by the application object as well: the system's watch must end before it does, also
    /// when this object lives on in a singleton past it.
    QPointer<QFileSystemWatcher> watcher_;
    QTimer settleTimer_;
    QString filePath_;
    FileState knownState_;
    int holdCount_ = 0;
    bool changeWaiting_ = false;
};

#endif
