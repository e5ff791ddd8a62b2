#ifndef VARNEL_UI_COMBOEDITOR_H
#define VARNEL_UI_COMBOEDITOR_H

#include <QPlainTextEdit>

class QMenu;

/// The snippet editor of the combo dialog: plain text in a fixed-width font, Tab moving on to the
/// next field, and a context menu that inserts the #{...} markers of snippet variables, each
/// insertion one undo step, with the cursor left where the user types the marker's argument.
class ComboEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ComboEditor(QWidget* parent = nullptr);

    /// The text as stored in a combo: every line break a "\n".
    QString snippetText() const;
    /// The editor's standard context menu followed by the "&Insert Variable" sub-menu; the caller
    /// owns it.
    QMenu* createContextMenu(QPoint const& position);
    /// Replaces the selection by `text` as one undo step; with `cursorBeforeClosingBrace`, the
    /// cursor then stands before the text's last character.
    void insertVariable(QString const& text, bool cursorBeforeClosingBrace);

    /// The web page that explains the snippet variables.

public slots:
    void onEditorContextMenuRequested(QPoint const& position);
    void insertPowershellVariable();
    void insertShortcutVariable();

public:
    /// The "Insert Variable" menu of the context menu, for a button to offer as well.
    QMenu* createVariableMenu(QWidget* parent);
};

#endif
