#ifndef VARNEL_ENGINE_APPLICATIONPATTERNLIST_H
#define VARNEL_ENGINE_APPLICATIONPATTERNLIST_H

#include <QList>
#include <QRegularExpression>
#include <QStringList>

/// A list of process-name patterns with wildcards ("notepad.exe", "*term*"), kept in a JSON
/// string-list file, that tells whether an application is one the user singled out.
class ApplicationPatternList {
public:
    /// What the editor dialog and the file messages say for one particular list.
    struct Texts {
        QString loadFunctionName; ///< names the loader in the log
        QString saveFunctionName; ///< names the saver in the log
        QString editorHeader;
        QString resetQuestion;
        QString saveFailedMessage;
    };

    ApplicationPatternList(QString filePath, Texts texts);

    /// Reads the file. A file that cannot be read leaves a valid empty file behind; a broken file
    /// is first kept aside so that the user's entries are not lost.
    void load();
    bool save() const;
    QStringList patterns() const { return patterns_; }
    void setPatterns(QStringList const& patterns);
    /// True when one of the patterns matches the whole name, whatever the case.
    bool matches(QString const& exeName) const;
    Texts const& texts() const { return texts_; }

private:
    void keepBrokenFileAside() const;

    QString filePath_;
    Texts texts_;
    QStringList patterns_;
    QList<QRegularExpression> expressions_;
};

#endif
