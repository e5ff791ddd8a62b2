/*
 * Edits one combo in a modal form. The constructor builds the widgets and fills them from the
 * combo. It then connects the keyword, group and snippet signals to updateGui, which enables OK
 * only while the input is complete. OK checks the input again and asks about clashing, short or
 * empty keywords. Only then does it write every field back into the combo, allow the snippet's
 * scripts and accept. Until that point the combo itself is unchanged, so Cancel needs no undo.
 */
#include "ui/ComboDialog.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/ScriptConfirmations.h"
#include "tolvu/Exception.h"
#include "tolvu/TextCharacters.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/AboutDialog.h"
#include "ui/ComboEditor.h"
#include "ui/GroupComboBox.h"
#include "ui/GroupDialog.h"
#include "ui/HelpDialog.h"
#include "ui/KeywordClashes.h"
#include "ui/MatchingOptions.h"
#include "ui/RequiredFieldText.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

int const kMinimumKeywordWidth = 120;

// The group list of the shared combo list; the group box is filled from it, and new groups are
// appended to it.
GroupList& applicationGroupList()
{
    return ComboManager::instance().comboListRef().groupList();
}

QLineEdit* lineEdit(QString const& objectName)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    return edit;
}

// Creates a default-constructed widget of any type with its object name set; it has no parent
// until a layout puts it into the dialog.
template<typename Widget> Widget* named(QString const& objectName)
{
    auto* widget = new Widget;
    widget->setObjectName(objectName);
    return widget;
}

/// Asks a yes/no question with a "do not show again" box; the box's state becomes the opposite of
/// the preference, whatever the answer. True only for Yes.
bool askKeywordWarning(QWidget* parent, QString const& text, void (PreferencesManager::*storeWarning)(bool))
{
    tolvu::Dialogs::CheckedAnswer const answer = tolvu::Dialogs::questionWithCheckBox(parent, QString(), text,
        ComboDialog::tr("Do not show this warning again."), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    (PreferencesManager::instance().*storeWarning)(!answer.ticked);
    return answer.button == QMessageBox::Yes;
}

} // namespace

ComboDialog::ComboDialog(SpCombo combo, QString const& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , combo_(std::move(combo))
{
    // Every method dereferences combo_, so a null combo is refused before any widget exists.
    if (!combo_)
        throw tolvu::Exception(QStringLiteral("%1(): combo is null.").arg(QStringLiteral("ComboDialog::ComboDialog")));
    // Runs before fillFromCombo fills the group box from this same list.
    applicationGroupList().ensureNotEmpty();
    setupUi();
    retranslateUi();
    setWindowTitle(title);
    fillFromCombo();
    updateGui();
    // Connected only after the fields are filled, so setting their initial values does not run
    // updateGui once per field; the explicit call above sets the initial OK state.
    connect(editKeyword_, &QLineEdit::textChanged, this, &ComboDialog::updateGui);
    connect(editKeyword_, &QLineEdit::inputRejected, this, &ComboDialog::explainRejectedKeywordInput);
    connect(comboGroup_, &QComboBox::currentIndexChanged, this, &ComboDialog::updateGui);
    connect(comboEditor_, &QPlainTextEdit::textChanged, this, &ComboDialog::updateGui);
}

bool ComboDialog::run(SpCombo const& combo, QString const& title, QWidget* parent)
{
    ComboDialog dialog(combo, title, parent);
    // True only when onActionOk accepted, that is, when the fields were written into the combo.
    return dialog.exec() == Accepted;
}

void ComboDialog::setupUi()
{
    setObjectName(QStringLiteral("ComboDialog"));
    resize(542, 362);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    setupFieldRows(grid);
    layout->addLayout(grid);
    setupButtonRow(layout);
    setupTabOrder();
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The Ctrl+Return shortcuts below click this button, and a click does nothing while the button
    // is disabled, so they cannot bypass updateGui.
    connect(buttonOk_, &QPushButton::clicked, this, &ComboDialog::onActionOk);
    connect(buttonNewGroup_, &QPushButton::clicked, this, &ComboDialog::onActionNewGroup);
    // Return makes a new line in the snippet; Ctrl+Return saves from every field.
    for (QKeySequence const& keys : { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) })
        connect(new QShortcut(keys, this), &QShortcut::activated, buttonOk_, &QPushButton::click);
}

void ComboDialog::setupFieldRows(QGridLayout* grid)
{
    labelName_ = formLabel(QStringLiteral("labelName"));
    editName_ = lineEdit(QStringLiteral("editName"));
    grid->addWidget(labelName_, 0, 0);
    grid->addWidget(editName_, 0, 1);

    labelGroup_ = formLabel(QStringLiteral("labelGroup"));
    auto* groupRow = new QHBoxLayout;
    groupRow->setObjectName(QStringLiteral("horizontalLayout"));
    comboGroup_ = named<GroupComboBox>(QStringLiteral("comboGroup"));
    comboGroup_->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    buttonNewGroup_ = named<QPushButton>(QStringLiteral("buttonNewGroup"));
    labelMatching_ = formLabel(QStringLiteral("labelMatching"));
    comboMatching_ = named<QComboBox>(QStringLiteral("comboMatching"));
    groupRow->addWidget(comboGroup_);
    groupRow->addWidget(buttonNewGroup_);
    groupRow->addStretch();
    groupRow->addWidget(labelMatching_);
    groupRow->addWidget(comboMatching_);
    grid->addWidget(labelGroup_, 1, 0);
    grid->addLayout(groupRow, 1, 1);

    labelKeyword_ = formLabel(QStringLiteral("labelKeyword"));
    auto* keywordRow = new QHBoxLayout;
    keywordRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    editKeyword_ = lineEdit(QStringLiteral("editKeyword"));
    labelCaseSensitivity_ = formLabel(QStringLiteral("labelCaseSensitivity"));
    comboCaseSensitivity_ = named<QComboBox>(QStringLiteral("comboCaseSensitivity"));
    // A long translation of the default entry widens the dialog rather than squeezing the keyword.
    editKeyword_->setMinimumWidth(kMinimumKeywordWidth);
    keywordRow->addWidget(editKeyword_, 1);
    keywordRow->addWidget(labelCaseSensitivity_);
    keywordRow->addWidget(comboCaseSensitivity_);
    grid->addWidget(labelKeyword_, 2, 0);
    grid->addLayout(keywordRow, 2, 1);

    labelSnippet_ = formLabel(QStringLiteral("labelSnippet"));
    labelSnippet_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    comboEditor_ = new ComboEditor;
    // The variables are offered beside the snippet, not only in its context menu.
    buttonInsertVariable_ = named<QPushButton>(QStringLiteral("buttonInsertVariable"));
    QMenu* variables = comboEditor_->createVariableMenu(buttonInsertVariable_);
    buttonInsertVariable_->setMenu(variables);
    // After a variable is inserted from the menu, focus returns to the editor so typing continues
    // at the cursor.
    connect(variables, &QMenu::triggered, comboEditor_, [this] { comboEditor_->setFocus(); });
    auto* variableRow = new QHBoxLayout;
    variableRow->addStretch();
    variableRow->addWidget(buttonInsertVariable_);
    grid->addWidget(labelSnippet_, 3, 0);
    grid->addWidget(comboEditor_, 3, 1);
    grid->addLayout(variableRow, 4, 1);

    labelDescription_ = formLabel(QStringLiteral("labelName_2"));
    labelDescription_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    editDescription_ = named<QPlainTextEdit>(QStringLiteral("editDescription"));
    // Tab moves on to OK instead of inserting a tab character into the description.
    editDescription_->setTabChangesFocus(true);
    grid->addWidget(labelDescription_, 5, 0);
    grid->addWidget(editDescription_, 5, 1);
    // Extra height is shared 4 to 1 between the snippet row and the description row.
    grid->setRowStretch(3, 4);
    grid->setRowStretch(5, 1);
}

void ComboDialog::setupButtonRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    labelVariables_ = named<QLabel>(QStringLiteral("labelVariables"));
    labelVariables_->setTextFormat(Qt::RichText);
    // The link is handled in the dialog: its slot opens the help on variables instead of a
    // browser.
    labelVariables_->setOpenExternalLinks(false);
    connect(labelVariables_, &QLabel::linkActivated, this,
        [this] { HelpDialog::open(HelpDialog::Topic::VariablesAndMarkers, this); });
    labelRequiredFields_ = formLabel(QStringLiteral("labelRequiredFields"));
    buttonOk_ = named<QPushButton>(QStringLiteral("buttonOk"));
    buttonOk_->setDefault(true);
    buttonCancel_ = named<QPushButton>(QStringLiteral("buttonCancel"));
    row->addWidget(labelVariables_);
    row->addStretch();
    row->addWidget(labelRequiredFields_);
    row->addWidget(buttonOk_);
    row->addWidget(buttonCancel_);
    layout->addLayout(row);
}

void ComboDialog::setupTabOrder()
{
    QList<QWidget*> const order { editName_, comboGroup_, buttonNewGroup_, comboMatching_, editKeyword_,
        comboCaseSensitivity_, comboEditor_, editDescription_, buttonOk_, buttonCancel_ };
    // Links each neighbouring pair, so Tab walks the ten widgets in this order; the
    // insert-variable button and the variables link are not part of this chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ComboDialog::retranslateUi()
{
    labelName_->setText(tr("Name"));
    labelGroup_->setText(requiredFieldText(tr("Group")));
    buttonNewGroup_->setText(tr("&New"));
    labelMatching_->setText(tr("Matching"));
    labelKeyword_->setText(tr("Keyword"));
    labelCaseSensitivity_->setText(tr("Case sensitivity"));
    labelSnippet_->setText(requiredFieldText(tr("Snippet")));
    buttonInsertVariable_->setText(tr("Insert &Variable"));
    buttonInsertVariable_->setToolTip(tr("Insert a variable at the cursor"));
    labelDescription_->setText(tr("Description"));
    labelRequiredFields_->setText(requiredFieldText(tr("Required fields")));
    // The translated link text is HTML-escaped because it goes into markup; the href is only a
    // marker, since the linkActivated slot ignores it.
    labelVariables_->setText(
        QStringLiteral("<a href=\"%1\" style=\"text-decoration:underline; color:#%2;\">%3</a>")
            .arg(QStringLiteral("#variables"), AboutDialog::linkColor(), tr("About variables").toHtmlEscaped()));
    buttonOk_->setText(tr("&OK"));
    buttonOk_->setToolTip(tr("Ctrl+Return to save"));
    buttonCancel_->setText(tr("&Cancel"));
    // Comes last, so the matching and case-sensitivity boxes are refilled with the new language's
    // texts.
    fillSettingBoxes();
}

void ComboDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void ComboDialog::fillSettingBoxes()
{
    // Refilled on a language change too, so the current choices survive it.
    bool const filled = comboMatching_->count() > 0;
    // Empty boxes mean the first fill, from the constructor, so the values come from the combo; on
    // later calls they are read from the boxes before these are cleared.
    MatchingMode const mode = filled ? selectedMatchingModeInCombo(comboMatching_) : combo_->matchingMode(false);
    CaseSensitivity const sensitivity
        = filled ? selectedCaseSensitivityInCombo(comboCaseSensitivity_) : combo_->caseSensitivity(false);
    fillMatchingModeCombo(comboMatching_, true);
    selectMatchingModeInCombo(comboMatching_, mode, true);
    fillCaseSensitivityCombo(comboCaseSensitivity_, true);
    selectCaseSensitivityInCombo(comboCaseSensitivity_, sensitivity, true);
}

void ComboDialog::fillFromCombo()
{
    editName_->setText(combo_->name());
    fillGroupComboBox(comboGroup_, applicationGroupList());
    selectGroupInComboBox(comboGroup_, combo_->group());
    editKeyword_->setText(combo_->keyword());
    // setText is not checked by the validator, so a stored keyword it would reject is still shown,
    // and keywordIsAcceptable keeps OK disabled until the keyword is edited.
    editKeyword_->setValidator(&validator_);
    comboEditor_->setPlainText(combo_->snippet());
    editDescription_->setPlainText(combo_->description());
}

// A space typed into the keyword is refused by its validator; without a word, it looks lost.
void ComboDialog::explainRejectedKeywordInput()
{
    // Shown just below the edit's bottom-left corner, mapped to screen coordinates as showText
    // needs.
    QToolTip::showText(editKeyword_->mapToGlobal(QPoint(0, editKeyword_->height())),
        tr("A keyword cannot contain spaces or invisible characters: a space ends what is typed."), editKeyword_);
}

bool ComboDialog::keywordIsAcceptable() const
{
    // validate() takes non-const references, hence the local copies; an Intermediate result counts
    // as not acceptable.
    QString keyword = editKeyword_->text();
    int position = 0;
    return validator_.validate(keyword, position) == QValidator::Acceptable;
}

void ComboDialog::updateGui()
{
    // All three must hold. inputError checks the same conditions to produce the message shown by
    // onActionOk.
    buttonOk_->setEnabled(
        keywordIsAcceptable() && !comboEditor_->snippetText().isEmpty() && selectedGroupInComboBox(comboGroup_));
}

QString ComboDialog::inputError() const
{
    // Returns one message only, for the first failing check in this order: snippet, keyword,
    // group.
    if (comboEditor_->snippetText().isEmpty())
        return tr("The snippet text is empty.");
    if (!keywordIsAcceptable())
        return tr("The keyword is invalid.");
    if (!selectedGroupInComboBox(comboGroup_))
        return tr("The group is invalid.");
    return QString();
}

bool ComboDialog::confirmKeywordClashes()
{
    QString const keyword = editKeyword_->text();
    // An empty keyword cannot clash, so only the empty-keyword warning in confirmKeywordWarnings
    // can stop it.
    if (keyword.isEmpty())
        return true;
    ComboList const& list = ComboManager::instance().comboListRef();
    if (isKeywordDuplicated(list, combo_, keyword)) {
        // A duplicate is reported alone, and conflicts are counted only when no other combo has
        // this exact keyword. choice() returns the index of the pressed button; only 0, Continue,
        // goes on.
        return tolvu::Dialogs::choice(this, QMessageBox::Warning, tr("Duplicate keyword"),
                   tr("This keyword is already in use. \n\nYou can have multiple combos with the same keyword, "
                      "Varnel will pick one of the matching combos randomly."),
                   { tr("&Continue"), tr("C&ancel") })
            == 0;
    }
    int const conflicts = conflictingKeywordCount(list, combo_, keyword);
    if (conflicts == 0)
        return true;
    // One conflict gets a sentence of its own; for three, %1 becomes "3".
    QString const count = conflicts == 1
        ? tr("An existing combo is creating a conflict with this combo.")
        : tr("%1 existing combos are creating conflicts with this combo.").arg(conflicts);
    return tolvu::Dialogs::question(this, tr("Conflict"),
               tr("%1 If you use automatic substitution, conflicts make some combos impossible to trigger.\n\n"
                  "Do you want to continue anyway?")
                   .arg(count),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool ComboDialog::confirmKeywordWarnings()
{
    QString const keyword = editKeyword_->text().trimmed();
    PreferencesManager const& preferences = PreferencesManager::instance();
    // After trimming, "ab" (two characters) triggers the short-keyword warning and "abc" does not.
    // The keyword must be non-empty here and empty below, so at most one warning is asked.
    if (!keyword.isEmpty() && tolvu::characterCount(keyword) <= 2 && preferences.warnAboutShortComboKeyword()) {
        return askKeywordWarning(this,
            tr("The keyword is very short. Are you sure you want to use the keyword '%1'?").arg(keyword),
            &PreferencesManager::setWarnAboutShortComboKeyword);
    }
    if (keyword.isEmpty() && preferences.warnAboutEmptyComboKeyword()) {
        return askKeywordWarning(this, tr("You have not defined a keyword. Are you sure you want to continue?"),
            &PreferencesManager::setWarnAboutEmptyComboKeyword);
    }
    return true;
}

void ComboDialog::writeToCombo()
{
    // Name and keyword are trimmed, while snippet and description are stored as typed.
    combo_->setName(editName_->text().trimmed());
    combo_->setGroup(selectedGroupInComboBox(comboGroup_));
    combo_->setMatchingMode(selectedMatchingModeInCombo(comboMatching_));
    combo_->setCaseSensitivity(selectedCaseSensitivityInCombo(comboCaseSensitivity_));
    combo_->setKeyword(editKeyword_->text().trimmed());
    combo_->setSnippet(comboEditor_->snippetText());
    combo_->setDescription(editDescription_->toPlainText());
}

void ComboDialog::onActionOk()
{
    QString const error = inputError();
    if (!error.isEmpty()) {
        tolvu::Dialogs::critical(this, tr("Error"), error);
        return;
    }
    // Short-circuits, so the warnings are asked only after the clash check passes; any refusal
    // leaves the dialog open and the combo unchanged.
    if (!confirmKeywordClashes() || !confirmKeywordWarnings())
        return;
    writeToCombo();
    // The user saw the snippet and kept it: its scripts may run, also when the combo came from elsewhere.
    ScriptConfirmations::instance().allowScriptsOf(combo_->snippet());
    accept();
}

void ComboDialog::onActionNewGroup()
{
    // A fresh group with empty texts, to be filled in the group dialog.
    SpGroup const group = Group::create(QString(), QString());
    if (!GroupDialog::run(group, tr("New Group"), this))
        return;
    GroupList& groups = applicationGroupList();
    // Nothing changes when the group dialog is cancelled or append refuses the group. Otherwise
    // the box is refilled and the new group selected, which through currentIndexChanged also
    // updates OK.
    if (!groups.append(group))
        return;
    fillGroupComboBox(comboGroup_, groups);
    selectGroupInComboBox(comboGroup_, group);
}
