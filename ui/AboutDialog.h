#ifndef VARNEL_UI_ABOUTDIALOG_H
#define VARNEL_UI_ABOUTDIALOG_H

#include <QDialog>

class QLabel;
class QPushButton;

/// Logo, version, edition, build information, credits and licences, and thanks to the translators.
/// Its texts follow the interface language while it is open.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    /// The link colour of the texts, six lower-case hexadecimal digits without prefix.
    static QString linkColor();
    /// The year the program was built, from the compiler's build date ("May  8 2022").
    static QString buildYear();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void fillTexts();

    QLabel* labelLogo_ = nullptr;
    QLabel* labelText_ = nullptr;
    QLabel* labelTranslators_ = nullptr;
    QLabel* labelBuildInfo_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
};

#endif
