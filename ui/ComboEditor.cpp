/*
 * Builds the snippet editor and its context menu of variable markers. The menu is assembled from
 * three tables of fixed markers, with two asking entries between them: Shortcut opens a shortcut
 * dialog and PowerShell Script a file dialog, and each of those inserts a marker only when the
 * user supplies a value. Every insertion goes through insertVariable, which makes it a single undo
 * step and can leave the cursor inside the braces, ready for the argument. snippetText is the
 * reading side: it turns the editor's line and paragraph separators into plain line feeds.
 */
#include "ui/ComboEditor.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/HelpDialog.h"
#include "ui/ShortcutDialog.h"
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTextCursor>

namespace {

// Equals the context given to QT_TRANSLATE_NOOP in the tables below and the class context that
// tr() uses here; translated() looks the table texts up under it.
char const* const kContext = "ComboEditor";

/// One entry of the variable menu that inserts a fixed marker.
struct MarkerEntry {
    // Entries with the same sub-menu text share one sub-menu, created at the place where the first
    // of them appears.
    char const* subMenu; ///< nullptr for the top level
    char const* text;
    char const* marker;
    // True for the markers ending in ":}", whose argument the user types next; after "#{key:}" is
    // inserted, the cursor stands between ':' and '}'.
    bool cursorBeforeClosingBrace;
};

// In menu order; the shortcut and PowerShell entries, which ask first, are placed between them.
MarkerEntry const kMarkersBeforeShortcut[] = {
    { nullptr, QT_TRANSLATE_NOOP("ComboEditor", "Clip&board Content"), "#{clipboard}", false },
    { QT_TRANSLATE_NOOP("ComboEditor", "&Date/Time"), QT_TRANSLATE_NOOP("ComboEditor", "D&ate"), "#{date}", false },
    { QT_TRANSLATE_NOOP("ComboEditor", "&Date/Time"), QT_TRANSLATE_NOOP("ComboEditor", "&Time"), "#{time}", false },
    { QT_TRANSLATE_NOOP("ComboEditor", "&Date/Time"), QT_TRANSLATE_NOOP("ComboEditor", "Dat&e && Time"), "#{dateTime}",
        false },
    { QT_TRANSLATE_NOOP("ComboEditor", "&Date/Time"), QT_TRANSLATE_NOOP("ComboEditor", "&Custom Date && Time"),
        "#{dateTime:}", true },
    { nullptr, QT_TRANSLATE_NOOP("ComboEditor", "&Key"), "#{key:}", true },
};

// Entries between the Shortcut action and the PowerShell Script action.
MarkerEntry const kMarkersBeforePowershell[] = {
    { nullptr, QT_TRANSLATE_NOOP("ComboEditor", "&Delay"), "#{delay:}", true },
    { nullptr, QT_TRANSLATE_NOOP("ComboEditor", "C&ursor Position"), "#{cursor}", false },
    { QT_TRANSLATE_NOOP("ComboEditor", "Co&mbo"), QT_TRANSLATE_NOOP("ComboEditor", "Co&mbo"), "#{combo:}", true },
    { QT_TRANSLATE_NOOP("ComboEditor", "Co&mbo"), QT_TRANSLATE_NOOP("ComboEditor", "Combo (&uppercase)"), "#{upper:}",
        true },
    { QT_TRANSLATE_NOOP("ComboEditor", "Co&mbo"), QT_TRANSLATE_NOOP("ComboEditor", "Combo (lo&wercase)"), "#{lower:}",
        true },
    { QT_TRANSLATE_NOOP("ComboEditor", "Co&mbo"), QT_TRANSLATE_NOOP("ComboEditor", "Combo (&trimmed)"), "#{trim:}",
        true },
    { nullptr, QT_TRANSLATE_NOOP("ComboEditor", "En&vironment Variable"), "#{envVar:}", true },
};

MarkerEntry const kMarkersAfterPowershell[] = {
    { nullptr, QT_TRANSLATE_NOOP("ComboEditor", "User &Input"), "#{input:}", true },
};

// QT_TRANSLATE_NOOP only marks a text for translation, and the lookup happens here. Because the
// menu is rebuilt for every context menu request, a language change shows up in the next menu.
QString translated(char const* text)
{
    return QCoreApplication::translate(kContext, text);
}

/// The sub-menu of `menu` titled `title`, created at the end when there is none yet.
QMenu* subMenu(QMenu* menu, QString const& title)
{
    // Compares against the translated title, '&' included, which is the same text addMenu
    // receives. Repeated calls for one title therefore return the same sub-menu.
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return menu->addMenu(title);
}

} // namespace

ComboEditor::ComboEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("comboEditor"));
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    // With a custom policy, Qt emits customContextMenuRequested instead of showing the standard
    // menu, so the variable menu can be appended to it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ComboEditor::onEditorContextMenuRequested);
}

QString ComboEditor::snippetText() const
{
    // Shift+Return makes a line separator rather than a new paragraph; both are a line break to a user.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void ComboEditor::insertVariable(QString const& text, bool cursorBeforeClosingBrace)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    // After insertText the cursor stands after the inserted text. One step back puts it before the
    // closing brace, for example between ':' and '}' of "#{delay:}". Moving without KeepAnchor
    // leaves no selection.
    if (cursorBeforeClosingBrace)
        cursor.movePosition(QTextCursor::PreviousCharacter);
    // textCursor() returns a copy, so the editor's visible cursor moves only when the copy is set
    // back.
    setTextCursor(cursor);
}

void ComboEditor::onEditorContextMenuRequested(QPoint const& position)
{
    // For this widget Qt reports `position` in viewport coordinates, which is why the viewport
    // maps it to screen coordinates.
    QMenu* menu = createContextMenu(position);
    menu->exec(viewport()->mapToGlobal(position));
    // exec blocks until the menu closes. The menu, owned by this caller, is then freed through the
    // event loop.
    menu->deleteLater();
}

QMenu* ComboEditor::createContextMenu(QPoint const& position)
{
    // The standard menu is created afresh on each call, so its undo, copy and paste entries match
    // the editor's current state.
    QMenu* menu = createStandardContextMenu(position);
    menu->addSeparator();
    // Parented to the context menu, the variable menu is freed together with it.
    menu->addMenu(createVariableMenu(menu));
    return menu;
}

QMenu* ComboEditor::createVariableMenu(QWidget* parent)
{
    auto* menu = new QMenu(translated(QT_TRANSLATE_NOOP("ComboEditor", "&Insert Variable")), parent);
    // A generic lambda, so the three tables, whose array types differ by length, share one loop.
    auto addMarkers = [this, menu](auto const& entries) {
        for (MarkerEntry const& entry : entries) {
            QMenu* target = entry.subMenu ? subMenu(menu, translated(entry.subMenu)) : menu;
            QString const marker = QString::fromLatin1(entry.marker);
            bool const inside = entry.cursorBeforeClosingBrace;
            // Each action's slot captures its own copy of the marker and flag. Because `this` is
            // the context object, the connection ends if the editor is destroyed first.
            connect(target->addAction(translated(entry.text)), &QAction::triggered, this,
                [this, marker, inside] { insertVariable(marker, inside); });
        }
    };
    addMarkers(kMarkersBeforeShortcut);
    connect(menu->addAction(tr("&Shortcut")), &QAction::triggered, this, &ComboEditor::insertShortcutVariable);
    addMarkers(kMarkersBeforePowershell);
    connect(
        menu->addAction(tr("&PowerShell Script")), &QAction::triggered, this, &ComboEditor::insertPowershellVariable);
    addMarkers(kMarkersAfterPowershell);
    menu->addSeparator();
    connect(menu->addAction(tr("&About Variables")), &QAction::triggered, this,
        [this] { HelpDialog::open(HelpDialog::Topic::VariablesAndMarkers, window()); });
    return menu;
}

void ComboEditor::insertPowershellVariable()
{
    // The chosen path goes into the marker unchanged, as in "#{powershell:<path>}". The cursor
    // ends after the closing brace, since the marker is already complete.
    QString const path = tolvu::Dialogs::getOpenFileName(
        this, tr("Select PowerShell script file"), QString(), tr("PowerShell script files (*.ps1);;All files (*.*)"));
    if (!path.isEmpty())
        insertVariable(QStringLiteral("#{powershell:%1}").arg(path), false);
}

void ComboEditor::insertShortcutVariable()
{
    // Only a shortcut the dialog returns produces a marker. Its toString() form becomes the
    // argument, and the cursor ends after the closing brace.
    SpShortcut const shortcut = ShortcutDialog::askForShortcut(this);
    if (shortcut)
        insertVariable(QStringLiteral("#{shortcut:%1}").arg(shortcut->toString()), false);
}
