#ifndef VARNEL_DATA_COMBOIMPORT_H
#define VARNEL_DATA_COMBOIMPORT_H

#include "data/ComboList.h"
#include <QCoreApplication>
#include <QString>

/// What importing a file would do to a combo list: the imported combos split into new ones and
/// conflicts (same keyword as an existing combo), the conflicts into newer and older than the combo
/// they meet, and the application of the user's conflict rule. Nothing is changed before apply().
namespace tolvu {
class TaskProgress;
}

class ComboImport {
    Q_DECLARE_TR_FUNCTIONS(ComboImport)
public:
    enum class ConflictRule {
        Skip, ///< only new combos
        OverwriteOlder, ///< also the conflicts whose existing combo is older
        Overwrite, ///< every conflict
    };

    /// Reads a combo list file, or else a three-column CSV file, and compares it with `existing`.
    void analyse(QString const& path, ComboList const& existing);
    /// Reads a combo list file, or else a three-column CSV file, into `imported`; what is wrong with
    /// the file, or an empty text. Touches nothing else, so it may run on another thread; the
    /// progress, when given, is reported and polled for a cancel there.
    static QString readFile(QString const& path, ComboList& imported, tolvu::TaskProgress* progress = nullptr);
    /// What readFile() says when it was cancelled.
    static QString cancelledText();
    /// Takes the outcome of readFile() and compares the combos with `existing`.
    void analyse(QString const& fileError, ComboList const& imported, ComboList const& existing);
    /// Compares combos already read with `existing`; they get new identities.
    void analyse(ComboList const& imported, ComboList const& existing);

    /// Empty when the file could be used.
    QString errorText() const { return errorText_; }
    qsizetype newCount() const { return newCombos_.size(); }
    qsizetype newerConflictCount() const { return newerConflicts_.size(); }
    qsizetype olderConflictCount() const { return olderConflicts_.size(); }
    qsizetype conflictCount() const { return newerConflictCount() + olderConflictCount(); }
    qsizetype importCount(ConflictRule rule) const;
    /// The combos the rule imports: the new ones, then the conflicts it takes.
    QList<SpCombo> combosToImport(ConflictRule rule) const;

    /// Adds the new combos to `target` in `group` and lets the conflicts the rule takes replace the
    /// combos they meet, in their places and groups, keeping the later of the two last uses.
    /// Refused, with nothing changed, when `group` is null.
    bool apply(ComboList& target, SpGroup const& group, ConflictRule rule, QString* errorMessage = nullptr) const;

private:
    void clear();
    /// What is wrong with the file at `path` and where, from the readers' complaints.
    static QString invalidFileText(QByteArray const& bytes, QString const& jsonError, QString const& csvError);
    void sort(SpCombo const& combo, ComboList const& existing);
    static void replaceConflicts(ComboList& target, ComboList const& conflicts, SpGroup const& group);

    QString errorText_;
    ComboList newCombos_;
    ComboList newerConflicts_;
    ComboList olderConflicts_;
};

#endif
