/*
 * Shows the installed user guide in a modeless dialog. The Markdown is read through UserGuide and
 * rendered by a QTextBrowser, and tables are then restyled. Link clicks come to followLink, which
 * either scrolls within the shown text or loads another local document. shownPath_ and
 * shownMarkdown_ hold what is on screen. retranslateUi turns an empty result into a "not found"
 * message, and it does this again on every language change.
 */
#include "ui/HelpDialog.h"
#include "ui/UserGuide.h"
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

HelpDialog* HelpDialog::open(Topic topic, QWidget* parent)
{
    auto* dialog = new HelpDialog(topic, parent);
    // The dialog frees itself on close, so callers must not keep the returned pointer past that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

HelpDialog::HelpDialog(Topic topic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , topic_(topic)
{
    // setupUi must come first: retranslateUi writes to buttonClose_. shownPath_ is still empty at
    // that point, so no "not found" text appears before the document is read.
    setupUi();
    retranslateUi();
    // The variables topic shows only the section under that heading, not the whole guide.
    if (topic_ == Topic::VariablesAndMarkers)
        showDocument(UserGuide::filePath(), UserGuide::variablesHeading());
    else
        showDocument(UserGuide::filePath());
}

void HelpDialog::setupUi()
{
    setObjectName(QStringLiteral("HelpDialog"));
    resize(760, 600);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("textBrowserHelp"));
    // Links are followed here, in the installed documents; the browser never loads them itself.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    layout->addWidget(browser_);
    auto* buttons = new QDialogButtonBox;
    buttonClose_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    buttonClose_->setObjectName(QStringLiteral("buttonClose"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpDialog::followLink);
}

void HelpDialog::retranslateUi()
{
    setWindowTitle(topic_ == Topic::VariablesAndMarkers ? tr("Variables and Markers") : tr("User Guide"));
    buttonClose_->setText(tr("&Close"));
    // A path with nothing to show means the file could not be read, or the section asked for was
    // empty. The message replaces the browser text and is rebuilt here so that it follows the
    // language.
    if (shownMarkdown_.isEmpty() && !shownPath_.isEmpty())
        browser_->setPlainText(
            tr("The user guide was not found at %1. It is installed with Varnel: installing Varnel again "
               "brings it back.")
                .arg(QDir::toNativeSeparators(shownPath_)));
}

void HelpDialog::changeEvent(QEvent* event)
{
    // On a language change the title, the button text and any "not found" message are rebuilt.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void HelpDialog::showDocument(QString const& path, QString const& heading, QString const& anchorHeading)
{
    // The path is recorded even when reading fails, so that the message can name it and relative
    // links can resolve against its folder.
    shownPath_ = path;
    std::optional<QString> const markdown = UserGuide::read(path);
    QString const shown
        = markdown && !heading.isEmpty() ? UserGuide::section(*markdown, heading) : markdown.value_or(QString());
    shownMarkdown_ = shown;
    if (shown.isEmpty()) {
        retranslateUi();
        return;
    }
    // setMarkdown rebuilds the whole document, so the table styling must be applied after it, on
    // every load.
    browser_->setMarkdown(shown);
    spaceOutTables();
    if (!anchorHeading.isEmpty())
        scrollToHeading(anchorHeading);
}

void HelpDialog::spaceOutTables()
{
    // Markdown tables come without padding and with doubled, raised borders: one thin solid line
    // between cells and some room around the text read far better.
    for (QTextFrame* frame : browser_->document()->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        // The border colour comes from the dialog's palette, so it matches the current style.
        format.setBorderBrush(palette().color(QPalette::Mid));
        table->setFormat(format);
    }
}

void HelpDialog::followLink(QUrl const& url)
{
    // Any URL with a scheme is ignored, including file: and mailto:. Only relative links and bare
    // fragments are followed.
    if (!url.scheme().isEmpty() || url.isEmpty())
        return; // nothing from the network
    // A fragment-only link ("#anchor") stays on the current file. A relative path is resolved
    // against the folder of the shown file, so documents beside the guide can be reached.
    QString const target = url.path().isEmpty() ? shownPath_ : QFileInfo(shownPath_).dir().filePath(url.path());
    std::optional<QString> const markdown = UserGuide::read(target);
    // The heading is looked up in the target file, not in the shown text. A link with no fragment,
    // or a file that cannot be read, gives no heading.
    QString const heading
        = url.hasFragment() && markdown ? UserGuide::headingForAnchor(*markdown, url.fragment()) : QString();
    // The view only scrolls, with no reload, when the link stays in the same file and its heading
    // is already in the shown text. Otherwise, say a link out of the variables section to another
    // part of the guide, the whole target file is loaded and then scrolled.
    if (target == shownPath_ && !heading.isEmpty() && shownMarkdown_.contains(heading)) {
        scrollToHeading(heading);
        return;
    }
    showDocument(target, QString(), heading);
}

void HelpDialog::scrollToHeading(QString const& heading)
{
    // The heading itself, not a link of the contents that names it.
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        // Blocks that are not headings are skipped, so a table-of-contents line with the same text
        // is never the target.
        if (block.blockFormat().headingLevel() == 0 || block.text() != heading)
            continue;
        QTextCursor const atHeading(block);
        browser_->setTextCursor(atHeading);
        QScrollBar* bar = browser_->verticalScrollBar();
        // cursorRect is relative to the viewport. Adding it to the current scroll value brings the
        // heading to the top of the view. Only the first matching heading is used; with no match,
        // nothing moves.
        bar->setValue(bar->value() + browser_->cursorRect(atHeading).top());
        return;
    }
}
