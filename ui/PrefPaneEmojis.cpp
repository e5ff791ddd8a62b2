/*
 * Builds the emoji tab: a switch for emoji shortcodes with a button for the applications they are
 * excluded from, two short fields for the shortcode delimiters, and a box for showing emojis in
 * the picker. Each control writes its preference as soon as it changes. load fills the controls
 * from the preferences, and updateGui then greys every other control while shortcodes are off.
 * Switching shortcodes also loads or unloads the shared emoji list at once.
 */
#include "ui/PrefPaneEmojis.h"
#include "data/PreferencesManager.h"
#include "engine/EmojiList.h"
#include "ui/ApplicationPatternListEditor.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Maximum width in pixels of each delimiter field; the length of the text itself is not limited
// here.
int const kDelimiterFieldWidth = 50;

} // namespace

PrefPaneEmojis::PrefPaneEmojis(QWidget* parent)
    : PrefPane(parent)
{
    // The widgets must exist before connectControls and retranslate use their pointers.
    buildForm();
    connectControls();
    retranslate();
}

void PrefPaneEmojis::buildForm()
{
    checkEnableEmoji_ = newChild<QCheckBox>(this, "checkEnableEmoji");
    buttonEmojiExcludedApps_ = newChild<QPushButton>(this, "buttonEmojiExcludedApps");
    labelEmojiLeftDelimiter_ = newChild<QLabel>(this, "labelEmojiLeftDelimiter");
    editEmojiLeftDelimiter_ = newChild<QLineEdit>(this, "editEmojiLeftDelimiter");
    editEmojiLeftDelimiter_->setMaximumWidth(kDelimiterFieldWidth);
    labelEmojiLeftDelimiter_->setBuddy(editEmojiLeftDelimiter_);
    labelEmojiRightDelimiter_ = newChild<QLabel>(this, "labelEmojiRightDelimiter");
    editEmojiRightDelimiter_ = newChild<QLineEdit>(this, "editEmojiRightDelimiter");
    editEmojiRightDelimiter_->setMaximumWidth(kDelimiterFieldWidth);
    labelEmojiRightDelimiter_->setBuddy(editEmojiRightDelimiter_);
    checkShowEmojiInPickerWindow_ = newChild<QCheckBox>(this, "checkShowEmojiInPickerWindow");

    QHBoxLayout* top = newRow({ checkEnableEmoji_, buttonEmojiExcludedApps_ }, "layout1", true);
    auto* delimiters = new QGridLayout;
    delimiters->setObjectName(QStringLiteral("grid1"));
    delimiters->addWidget(labelEmojiLeftDelimiter_, 0, 0);
    delimiters->addWidget(editEmojiLeftDelimiter_, 0, 1);
    // An empty column 24 pixels wide separates the left pair from the right pair, and the stretch
    // in column 5 keeps both pairs at the left.
    delimiters->setColumnMinimumWidth(2, 24);
    delimiters->addWidget(labelEmojiRightDelimiter_, 0, 3);
    delimiters->addWidget(editEmojiRightDelimiter_, 0, 4);
    delimiters->setColumnStretch(5, 1);
    QHBoxLayout* picker = newRow({ checkShowEmojiInPickerWindow_ }, "layout2", true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(delimiters);
    layout->addLayout(picker);
}

void PrefPaneEmojis::connectControls()
{
    connect(checkEnableEmoji_, &QCheckBox::toggled, this, &PrefPaneEmojis::onCheckEnableEmojiShortcodes);
    connect(buttonEmojiExcludedApps_, &QPushButton::clicked, this, &PrefPaneEmojis::onEditEmojiExcludedApplications);
    connect(editEmojiLeftDelimiter_, &QLineEdit::textChanged, this, &PrefPaneEmojis::onEmojiLeftDelimiterChanged);
    connect(editEmojiRightDelimiter_, &QLineEdit::textChanged, this, &PrefPaneEmojis::onEmojiRightDelimiterChanged);
    connect(checkShowEmojiInPickerWindow_, &QCheckBox::toggled, this, &PrefPaneEmojis::onCheckShowEmojisInPickerWindow);
}

void PrefPaneEmojis::retranslate()
{
    checkEnableEmoji_->setText(tr("Enable emoji shortcodes"));
    buttonEmojiExcludedApps_->setText(tr("&Excluded Applications"));
    labelEmojiLeftDelimiter_->setText(tr("Left delimiter"));
    labelEmojiRightDelimiter_->setText(tr("Right delimiter"));
    checkShowEmojiInPickerWindow_->setText(tr("Show emojis in picker window"));
}

void PrefPaneEmojis::load()
{
    PreferencesManager const& prefs = preferences();
    setCheckedSilently(checkEnableEmoji_, prefs.emojiShortcodesEnabled());
    setTextSilently(editEmojiLeftDelimiter_, prefs.emojiLeftDelimiter());
    setTextSilently(editEmojiRightDelimiter_, prefs.emojiRightDelimiter());
    setCheckedSilently(checkShowEmojiInPickerWindow_, prefs.showEmojisInPickerWindow());
    // Runs after the checkbox is set, since the enabling follows its current state.
    updateGui();
}

void PrefPaneEmojis::updateGui()
{
    // All six other controls follow the enable box; with it clear, the delimiters and excluded
    // list stay stored but cannot be edited here.
    bool const enabled = checkEnableEmoji_->isChecked();
    for (QWidget* widget :
        { static_cast<QWidget*>(buttonEmojiExcludedApps_), static_cast<QWidget*>(labelEmojiLeftDelimiter_),
            static_cast<QWidget*>(editEmojiLeftDelimiter_), static_cast<QWidget*>(labelEmojiRightDelimiter_),
            static_cast<QWidget*>(editEmojiRightDelimiter_), static_cast<QWidget*>(checkShowEmojiInPickerWindow_) })
        widget->setEnabled(enabled);
}

void PrefPaneEmojis::onCheckEnableEmojiShortcodes(bool checked)
{
    preferences().setEmojiShortcodesEnabled(checked);
    // The list is loaded or unloaded right after the preference changes, before the controls are
    // re-enabled.
    if (checked)
        EmojiList::instance().load();
    else
        EmojiList::instance().unload();
    updateGui();
}

void PrefPaneEmojis::onEditEmojiExcludedApplications()
{
    // Edits the excluded list held by the emoji list itself; this pane writes no preference for
    // it.
    editApplicationPatternList(EmojiList::instance().excludedApplicationList(), this);
}

void PrefPaneEmojis::onEmojiLeftDelimiterChanged(QString const& value)
{
    // Every keystroke stores the field's whole text, an empty field included, with no check made
    // here.
    preferences().setEmojiLeftDelimiter(value);
}

void PrefPaneEmojis::onEmojiRightDelimiterChanged(QString const& value)
{
    preferences().setEmojiRightDelimiter(value);
}

void PrefPaneEmojis::onCheckShowEmojisInPickerWindow(bool checked)
{
    preferences().setShowEmojisInPickerWindow(checked);
}
