#ifndef VARNEL_UI_PREFPANE_H
#define VARNEL_UI_PREFPANE_H

#include "data/Shortcut.h"
#include <QFrame>

class PreferencesManager;
class QAbstractButton;
class QHBoxLayout;
class QLineEdit;

/// One tab of the preferences dialog. The preferences manager is its only source of truth: load()
/// rebuilds every control from it (with the controls' signals blocked, so loading never runs a change
/// handler), and every change is written back at once through the manager's setters.
class PrefPane : public QFrame {
    Q_OBJECT
public:
    explicit PrefPane(QWidget* parent = nullptr);

    /// Fills the controls from the preferences.
    virtual void load() = 0;
    /// Whether the pane's values let the dialog close; shows why not.
    virtual bool validateInput() { return true; }

public slots:
    /// Enables and disables the controls as the others say.
    virtual void updateGui() { }

protected:
    void changeEvent(QEvent* event) override;
    /// Puts the form's texts in the current language.
    virtual void retranslate() = 0;

    PreferencesManager& preferences() const { return *preferences_; }

    static void setCheckedSilently(QAbstractButton* button, bool checked);
    static void setTextSilently(QLineEdit* edit, QString const& text);
    /// The shortcut's text form, or nothing when there is none.
    static QString shortcutText(SpShortcut const& shortcut);
    /// A read-only field for a path or shortcut.
    static QLineEdit* newReadOnlyEdit(QWidget* parent, char const* objectName);
    /// A read-only field wide enough for the text of any shortcut.
    static QLineEdit* newShortcutEdit(QWidget* parent, char const* objectName);
    /// A row of `widgets`, followed by a stretch when `stretch` is set.
    static QHBoxLayout* newRow(QList<QWidget*> const& widgets, char const* objectName, bool stretch = false);
    template<typename T> static T* newChild(QWidget* parent, char const* objectName)
    {
        auto* widget = new T(parent);
        widget->setObjectName(QLatin1String(objectName));
        return widget;
    }

private:
    PreferencesManager* preferences_;
};

#endif
