#ifndef VARNEL_DATA_COMBOLISTFILE_H
#define VARNEL_DATA_COMBOLISTFILE_H

#include <QCoreApplication>
#include <QString>
#include <functional>

class ComboList;

/// The application's combo list file: the save that every edit ends with, and the load done once at
/// start-up, which upgrades old formats, repairs the grouping, and keeps an unreadable file out of
/// harm's way instead of letting the next save overwrite it.
class ComboListFile {
    Q_DECLARE_TR_FUNCTIONS(ComboListFile)
public:
    using SaveFunction = std::function<bool(QString* errorMessage)>;

    enum class StartUpOutcome {
        Loaded, ///< the file was read: load the last-use records and announce the list
        NoFile, ///< first start: the list holds only the default group
        Failed, ///< the file could not be read: show errorMessage; the list is empty
        Cancelled, ///< the person cancelled the long load: quit without saving anything
    };
    struct StartUpResult {
        StartUpOutcome outcome = StartUpOutcome::NoFile;
        QString errorMessage;
        /// Where the unreadable file went; empty when nothing was moved.
        QString movedAsidePath;
    };

    /// Saves `list` with its groups to `path`, after the automatic backup of the previous file when
    /// the AutoBackup preference is on.
    static bool save(ComboList const& list, QString const& path, QString* errorMessage = nullptr);
    /// Fills `list` from `path`; a file in an older format or with repaired grouping is saved at once
    /// through `save` (the combo manager passes its own save, which announces it).
    static StartUpResult loadAtStartUp(ComboList& list, QString const& path, SaveFunction const& save);
    /// Renames the file to a new name beside it that says it could not be read; never replaces a file.
    /// Gives the new path, or an empty text when the file could not be moved.
    static QString moveUnreadableFileAside(QString const& path);

private:
    static void saveAfterLoad(bool inOlderFormat, SaveFunction const& save);
    static StartUpResult failedLoad(ComboList& list, QString const& path, QString const& errorMessage);
};

#endif
