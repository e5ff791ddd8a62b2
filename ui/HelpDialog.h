#ifndef VARNEL_UI_HELPDIALOG_H
#define VARNEL_UI_HELPDIALOG_H

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

/// Shows the user guide installed with the program, rendered from its Markdown, whole or only its
/// reference of variables and markers. Links inside the guide, and to the documents beside it,
/// open in the same window; nothing is fetched from the network.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    enum class Topic { UserGuide, VariablesAndMarkers };

    /// Opens a help window on `topic` beside `parent` (modeless; it deletes itself when closed).
    static HelpDialog* open(Topic topic, QWidget* parent);

    explicit HelpDialog(Topic topic, QWidget* parent = nullptr);

    /// The document shown, as its Markdown (for tests and the screenshot test).
    QString shownMarkdown() const { return shownMarkdown_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    /// Shows `path`, whole or only the section under `heading`, then scrolls to `anchorHeading`.
    void showDocument(
        QString const& path, QString const& heading = QString(), QString const& anchorHeading = QString());
    void spaceOutTables();
    void followLink(QUrl const& url);
    void scrollToHeading(QString const& heading);

    Topic topic_;
    QString shownPath_;
    QString shownMarkdown_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
};

#endif
