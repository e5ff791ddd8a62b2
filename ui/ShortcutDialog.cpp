/*
 * Runs a small modal dialog that records one key combination. While it is open, the application's
 * shortcuts are switched off. Key combinations arrive either from the input manager's
 * shortcutPressed signal or, on platforms that cannot capture input, from the dialog's own key
 * presses. Both paths end in onShortcutPressed, which keeps the last valid combination. The static
 * helpers run the dialog on the stack. editPickerShortcut also unregisters the global shortcuts,
 * stores an accepted shortcut and has the caller register it again.
 */
#include "ui/ShortcutDialog.h"
#include "data/PreferencesManager.h"
#include "engine/InputManager.h"
#include "platform/Platform.h"
#include "tolvu/GlobalShortcutManager.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QSpacerItem* fixedSpacer()
{
    return new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QLabel* centredLabel(QString const& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* unfocusedButton(QString const& objectName)
{
    // A button with the focus would take Space and Return for itself instead of the shortcut.
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

/// The shortcut of a key event, or null for a modifier key pressed alone.
SpShortcut shortcutFromKeyEvent(QKeyEvent const* event)
{
    // Modifier keys pressed alone give null, so the dialog keeps waiting until a real key comes
    // with them.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_unknown: return nullptr;
    default: break;
    }
    // Only these four modifiers are kept; others, such as the keypad flag, are dropped from the
    // shortcut.
    Qt::KeyboardModifiers const modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return std::make_shared<Shortcut>(modifiers, event->key());
}

} // namespace

ShortcutDialog::ShortcutDialog(QWidget* parent, SpShortcut shortcut, bool forbidWindowsKey)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , shortcut_(std::move(shortcut))
    , forbidWindowsKey_(forbidWindowsKey)
{
    setupUi();
    retranslateUi();
    labelError_->clear();
    resize(sizeHint());
    updateDisplay();
    InputManager& input = InputManager::instance();
    // The previous state is saved so the destructor can restore it, instead of switching shortcuts
    // back on unconditionally.
    savedShortcutsEnabled_ = input.shortcutsEnabled();
    input.setShortcutsEnabled(false);
    connect(&input, &InputManager::shortcutPressed, this, &ShortcutDialog::onShortcutPressed);
    // When the platform cannot capture input, keyPressEvent builds shortcuts from the dialog's own
    // key events.
    readsOwnKeys_ = !platform::thePlatform().canCaptureInput();
}

ShortcutDialog::~ShortcutDialog()
{
    InputManager::instance().setShortcutsEnabled(savedShortcutsEnabled_);
}

void ShortcutDialog::setupUi()
{
    setObjectName(QStringLiteral("ShortcutDialog"));
    // Provisional size; the constructor resizes to the size hint after the texts are set.
    resize(384, 188);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label_ = centredLabel(QStringLiteral("label"));
    // Bold through the text: the application style sheet decides the fonts of widgets.
    label_->setTextFormat(Qt::RichText);
    layout->addWidget(label_);
    label2_ = centredLabel(QStringLiteral("label_2"));
    label2_->setWordWrap(false);
    layout->addWidget(label2_);
    layout->addItem(fixedSpacer());

    auto* field = new QHBoxLayout;
    field->setObjectName(QStringLiteral("horizontalLayout_2"));
    field->addStretch(1);
    editShortcut_ = new QLineEdit;
    editShortcut_->setObjectName(QStringLiteral("editShortcut"));
    editShortcut_->setReadOnly(true);
    // The field never takes focus, so typed keys reach the dialog rather than the line edit.
    editShortcut_->setFocusPolicy(Qt::NoFocus);
    editShortcut_->setAlignment(Qt::AlignCenter);
    editShortcut_->setBaseSize(300, 0);
    // Stretch 5 against 1 on each side gives the field about five sevenths of the row.
    field->addWidget(editShortcut_, 5);
    field->addStretch(1);
    layout->addLayout(field);
    labelError_ = centredLabel(QStringLiteral("labelError"));
    layout->addWidget(labelError_);
    layout->addItem(fixedSpacer());

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch();
    buttonOk_ = unfocusedButton(QStringLiteral("buttonOK"));
    buttonCancel_ = unfocusedButton(QStringLiteral("buttonCancel"));
    buttons->addWidget(buttonOk_);
    buttons->addWidget(buttonCancel_);
    layout->addLayout(buttons);
    connect(buttonOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ShortcutDialog::retranslateUi()
{
    label_->setText(QStringLiteral("<b>%1</b>").arg(tr("Type the new shortcut.").toHtmlEscaped()));
    label2_->setText(tr("The shortcut must contain at least one of the following modifier keys:\n"
                        "Control, Alt or Windows."));
    buttonOk_->setText(tr("&OK"));
    buttonCancel_->setText(tr("&Cancel"));
}

bool ShortcutDialog::event(QEvent* event)
{
    // Taking every key combination for the dialog keeps the buttons' mnemonics from firing.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void ShortcutDialog::keyPressEvent(QKeyEvent* event)
{
    // When shortcuts come through the input manager, key presses are not read here; a null or
    // invalid shortcut falls through to the dialog's default handling.
    SpShortcut const shortcut = readsOwnKeys_ ? shortcutFromKeyEvent(event) : nullptr;
    if (shortcut && shortcut->isValid()) {
        onShortcutPressed(shortcut);
        return;
    }
    QDialog::keyPressEvent(event); // Escape still closes the dialog
}

void ShortcutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void ShortcutDialog::updateDisplay()
{
    editShortcut_->setText(shortcut_ ? shortcut_->toString() : QString());
    // OK stays disabled until a shortcut is held, as when the dialog opened with a null one.
    buttonOk_->setEnabled(shortcut_ != nullptr);
}

void ShortcutDialog::onShortcutPressed(SpShortcut const& shortcut)
{
    labelError_->clear();
    if (!shortcut || !shortcut->isValid())
        return;
    // With the Windows key forbidden, Ctrl+Win+K shows the error and leaves the previously held
    // shortcut in place.
    if (forbidWindowsKey_ && shortcut->modifiers().testFlag(Qt::MetaModifier)) {
        labelError_->setText(tr("This shortcut cannot use the Windows key."));
        updateDisplay();
        return;
    }
    shortcut_ = shortcut;
    updateDisplay();
}

bool ShortcutDialog::editShortcut(SpShortcut& shortcut, bool forbidWindowsKey, QWidget* parent)
{
    ShortcutDialog dialog(parent, shortcut, forbidWindowsKey);
    // The dialog lives on the stack, so its destructor restores the input manager's shortcuts
    // before this returns.
    if (dialog.exec() != Accepted)
        return false;
    shortcut = dialog.shortcut();
    return true;
}

SpShortcut ShortcutDialog::askForShortcut(QWidget* parent)
{
    SpShortcut shortcut;
    // Starting from null, the dialog opens empty with OK disabled; cancelling returns null.
    return editShortcut(shortcut, false, parent) ? shortcut : nullptr;
}

bool ShortcutDialog::editPickerShortcut(
    QWidget* parent, std::function<bool()> const& registerPickerShortcut, bool* registered)
{
    // Every global shortcut is removed before the dialog opens, and only the callback below
    // registers again, so after a cancel the old shortcut is also registered through it.
    tolvu::globalShortcutManager().removeAll();
    PreferencesManager& preferences = PreferencesManager::instance();
    SpShortcut shortcut = preferences.comboPickerShortcut();
    bool const accepted = editShortcut(shortcut, true, parent);
    if (accepted)
        preferences.setComboPickerShortcut(shortcut);
    // An empty callback counts as a successful registration.
    bool const registeredAgain = registerPickerShortcut ? registerPickerShortcut() : true;
    if (registered)
        *registered = registeredAgain;
    // The return value reports only whether OK was pressed; whether registration succeeded is
    // passed back through registered.
    return accepted;
}
