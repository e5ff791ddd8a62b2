/*
 * Runs an import in three stages held together by the ComboImport member analysis_. First, a file
 * path, whether typed, browsed, dropped or passed to the constructor, is read under a progress
 * dialog and analysed against the application's combo list. Second, each change of path or
 * conflict choice refreshes the conflict radios, the import count and the warning about combos
 * that run programs. Third, Import applies the analysis to the chosen group and saves, restoring
 * the in-memory list if saving fails. updateGui must run after every analysis or rule change.
 */
#include "ui/ComboImportDialog.h"
#include "data/AppPaths.h"
#include "data/JsonKeys.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/SnippetVariables.h"
#include "tolvu/DebugLog.h"
#include "tolvu/TaskProgress.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/CountText.h"
#include "ui/GroupComboBox.h"
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The list the application works on. Imports are applied to it in place.
ComboList& applicationComboList()
{
    return ComboManager::instance().comboListRef();
}

/// A combo last modified at `modified`, as read from a file.
SpCombo sampleCombo(QString const& keyword, QString const& snippet, QDateTime const& modified)
{
    QJsonObject object = Combo::create(keyword, keyword, snippet)->toJsonObject(false);
    object.insert(jsonkeys::modificationDateTime, jsonkeys::dateTimeToJson(modified));
    return Combo::fromJsonObject(object, ComboList::fileFormatVersion, GroupList());
}

template<typename T> T* named(QWidget* parent, char const* objectName)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

} // namespace

ComboImportDialog::ComboImportDialog(QString const& filePath, SpGroup const& group, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    buildForm();
    GroupList& groups = applicationComboList().groupList();
    // A group must exist before the box is filled, so there is always one to select, even when
    // `group` is empty.
    groups.ensureNotEmpty();
    fillGroupComboBox(comboGroup_, groups);
    selectGroupInComboBox(comboGroup_, group);
    // Setting the text emits textChanged, which reads and analyses the file at once. An empty path
    // leaves the analysis as it is.
    if (!filePath.isEmpty()) {
        PreferencesManager::instance().setLastComboImportExportPath(filePath);
        editPath_->setText(QDir::toNativeSeparators(filePath));
    }
    updateGui();
}

std::unique_ptr<ComboImportDialog> ComboImportDialog::createWithSampleContent(QWidget* parent)
{
    auto dialog = std::make_unique<ComboImportDialog>(QString(), SpGroup(), parent);
    // The dates make the two conflicts go different ways. The imported "addr" (1 day old) is newer
    // than the existing one (30 days old), while the imported "sig" is older than its counterpart.
    // "hi" and "ty" share no keyword with the existing list.
    QDateTime const earlier = QDateTime::currentDateTime().addDays(-30);
    QDateTime const later = QDateTime::currentDateTime().addDays(-1);
    ComboList existing;
    existing.pushBack(sampleCombo(QStringLiteral("addr"), QStringLiteral("1 Main Street"), earlier));
    existing.pushBack(sampleCombo(QStringLiteral("sig"), QStringLiteral("Regards"), later));
    ComboList imported;
    imported.pushBack(sampleCombo(QStringLiteral("hi"), QStringLiteral("Hello!"), later));
    imported.pushBack(sampleCombo(QStringLiteral("ty"), QStringLiteral("Thank you."), later));
    imported.pushBack(sampleCombo(QStringLiteral("addr"), QStringLiteral("2 High Street"), later));
    imported.pushBack(sampleCombo(QStringLiteral("sig"), QStringLiteral("Best"), earlier));
    // The path is only displayed; with the signal blocked, that path is never read, so the
    // analysis below stands.
    dialog->setPathWithoutAnalysis(QDir::toNativeSeparators(QStringLiteral("/home/ann/Documents/combos.csv")));
    // The two-list overload compares the made-up lists with each other rather than with the
    // application's list.
    dialog->analysis_.analyse(imported, existing);
    dialog->updateGui();
    return dialog;
}

void ComboImportDialog::buildForm()
{
    setObjectName(QStringLiteral("ComboImportDialog"));
    setAcceptDrops(true);
    labelImportCount_ = named<QLabel>(this, "labelImportCount");
    labelImportCount_->setWordWrap(true);
    labelProgramsAndEnvironment_ = named<QLabel>(this, "labelProgramsAndEnvironment");
    labelProgramsAndEnvironment_->setWordWrap(true);
    labelProgramsAndEnvironment_->setTextFormat(Qt::PlainText);
    buttonImport_ = named<QPushButton>(this, "buttonImport");
    buttonImport_->setDefault(true);
    buttonCancel_ = named<QPushButton>(this, "buttonCancel");
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttonImport_);
    buttonRow->addWidget(buttonCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFileBox());
    layout->addWidget(buildOptionsBox());
    layout->addWidget(buildConflictsBox());
    layout->addWidget(labelImportCount_);
    layout->addWidget(labelProgramsAndEnvironment_);
    layout->addStretch(1);
    layout->addLayout(buttonRow);
    setMinimumWidth(520);

    connect(buttonImport_, &QPushButton::clicked, this, &ComboImportDialog::onActionImport);
    connect(buttonCancel_, &QPushButton::clicked, this, &ComboImportDialog::onActionCancel);
    // All widgets exist at this point, so the texts and the first updateGui call can be filled in.
    retranslate();
}

QGroupBox* ComboImportDialog::buildFileBox()
{
    groupBoxFile_ = named<QGroupBox>(this, "groupBoxFile");
    editPath_ = named<QLineEdit>(groupBoxFile_, "editPath");
    buttonBrowse_ = named<QPushButton>(groupBoxFile_, "buttonBrowse");
    labelSupportedFormats_ = named<QLabel>(groupBoxFile_, "labelSupportedFormats");
    // Clicking the link opens it with the desktop's URL handler instead of only emitting
    // linkActivated.
    labelSupportedFormats_->setOpenExternalLinks(true);
    auto* layout = new QGridLayout(groupBoxFile_);
    layout->addWidget(editPath_, 0, 0);
    layout->addWidget(buttonBrowse_, 0, 1);
    layout->addWidget(labelSupportedFormats_, 1, 0, 1, 2);
    // textChanged fires on every keystroke, so each edit of the path reads and analyses the file
    // afresh.
    connect(editPath_, &QLineEdit::textChanged, this, &ComboImportDialog::onEditPathTextChanged);
    connect(buttonBrowse_, &QPushButton::clicked, this, &ComboImportDialog::onActionBrowse);
    return groupBoxFile_;
}

QGroupBox* ComboImportDialog::buildOptionsBox()
{
    groupBoxOptions_ = named<QGroupBox>(this, "groupBoxOptions");
    labelGroup_ = named<QLabel>(groupBoxOptions_, "labelGroup");
    comboGroup_ = named<GroupComboBox>(groupBoxOptions_, "comboGroup");
    labelGroup_->setBuddy(comboGroup_);
    auto* layout = new QHBoxLayout(groupBoxOptions_);
    layout->addWidget(labelGroup_);
    layout->addWidget(comboGroup_, 1);
    return groupBoxOptions_;
}

QGroupBox* ComboImportDialog::buildConflictsBox()
{
    groupBoxConflicts_ = named<QGroupBox>(this, "groupBoxConflicts");
    radioSkipConflicts_ = named<QRadioButton>(groupBoxConflicts_, "radioSkipConflicts");
    radioImportNewer_ = named<QRadioButton>(groupBoxConflicts_, "radioImportNewer");
    radioOverwrite_ = named<QRadioButton>(groupBoxConflicts_, "radioOverwrite");
    // Skip is the default. It is checked before the signals are connected, so no update runs while
    // the form is half built.
    radioSkipConflicts_->setChecked(true);
    auto* layout = new QVBoxLayout(groupBoxConflicts_);
    for (QRadioButton* radio : { radioSkipConflicts_, radioImportNewer_, radioOverwrite_ }) {
        layout->addWidget(radio);
        // In an exclusive set of radios, one change emits twice: once for the button unchecked and
        // once for the button checked. The slot acts only on the second.
        connect(radio, &QRadioButton::toggled, this, &ComboImportDialog::onConflictRadioToggled);
    }
    return groupBoxConflicts_;
}

void ComboImportDialog::retranslate()
{
    setWindowTitle(tr("Import Combos"));
    groupBoxFile_->setTitle(tr("File"));
    buttonBrowse_->setText(tr("&Browse..."));
    labelSupportedFormats_->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(webSiteUrl(QStringLiteral("?page=Varnel/wiki/Import-and-export")), tr("Supported file formats")));
    groupBoxOptions_->setTitle(tr("Import options"));
    labelGroup_->setText(tr("Import into group"));
    groupBoxConflicts_->setTitle(tr("Conflict resolution"));
    buttonImport_->setText(tr("&Import"));
    buttonCancel_->setText(tr("&Cancel"));
    // The counts and the warning are built from translated texts as well, so they are rebuilt
    // here.
    updateGui();
}

void ComboImportDialog::changeEvent(QEvent* event)
{
    // LanguageChange arrives when the installed translation changes. The base class still handles
    // the event afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void ComboImportDialog::setPathWithoutAnalysis(QString const& path)
{
    // With textChanged blocked, onEditPathTextChanged does not run, so the text changes without a
    // new analysis.
    QSignalBlocker const blocker(editPath_);
    editPath_->setText(path);
}

ComboImport::ConflictRule ComboImportDialog::conflictRule() const
{
    if (radioOverwrite_->isChecked())
        return ComboImport::ConflictRule::Overwrite;
    if (radioImportNewer_->isChecked())
        return ComboImport::ConflictRule::OverwriteOlder;
    // Skip is also the result when no radio is checked.
    return ComboImport::ConflictRule::Skip;
}

void ComboImportDialog::onEditPathTextChanged()
{
    QString const path = editPath_->text();
    ComboList imported;
    QString fileError;
    // `finished` is false when the run did not complete. The lambda fills fileError and imported
    // by reference.
    bool const finished = tolvu::Dialogs::runWithProgress(this, tr("Import Combos"),
        tr("Reading \u201C%1\u201D...").arg(QFileInfo(path).fileName()),
        [&](tolvu::TaskProgress& progress) { fileError = ComboImport::readFile(path, imported, &progress); });
    // Work that ended while Cancel was pressed is dropped all the same.
    if (!finished) {
        imported.clear();
        fileError = ComboImport::cancelledText();
    }
    // A failed or cancelled read still replaces the analysis, now carrying fileError, so counts
    // from an earlier file are not left on screen.
    analysis_.analyse(fileError, imported, applicationComboList());
    updateGui();
}

void ComboImportDialog::onConflictRadioToggled(bool checked)
{
    if (checked)
        updateGui();
}

void ComboImportDialog::onActionBrowse()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    QString const path = tolvu::Dialogs::getOpenFileName(
        this, tr("Select Combo File"), preferences.lastComboImportExportPath(), jsonCsvFileDialogFilter());
    if (path.isEmpty())
        return;
    preferences.setLastComboImportExportPath(path);
    // Setting the text triggers the same analysis that typing does.
    editPath_->setText(QDir::toNativeSeparators(path));
}

void ComboImportDialog::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted. Whether it names a readable file is found out only when
    // the path is analysed.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ComboImportDialog::dropEvent(QDropEvent* event)
{
    QList<QUrl> const urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first URL is used. For a URL that is not a local file, toLocalFile gives an empty
    // path.
    editPath_->setText(QDir::toNativeSeparators(urls.front().toLocalFile()));
}

void ComboImportDialog::updateGui()
{
    // Returns while the form is still being built and these widgets are null.
    if (!groupBoxConflicts_ || !labelImportCount_)
        return;
    // Order matters: updateConflictTexts may switch the rule to Skip, and both calls after it read
    // conflictRule().
    updateConflictTexts();
    updateImportCount();
    updateProgramsAndEnvironment();
}

void ComboImportDialog::updateProgramsAndEnvironment()
{
    constexpr qsizetype kMostKeywordsNamed = 10;
    QStringList keywords;
    if (analysis_.errorText().isEmpty())
        for (SpCombo const& combo : analysis_.combosToImport(conflictRule()))
            if (runsProgramOrReadsEnvironment(combo->snippet()))
                keywords.append(QStringLiteral("\u201C%1\u201D").arg(combo->keyword()));
    labelProgramsAndEnvironment_->setVisible(!keywords.isEmpty());
    // For example, 13 matching combos show the first 10 keywords followed by "3 more".
    if (keywords.size() > kMostKeywordsNamed) {
        qsizetype const others = keywords.size() - kMostKeywordsNamed;
        keywords = keywords.mid(0, kMostKeywordsNamed);
        keywords.append(tr("%1 more").arg(others));
    }
    labelProgramsAndEnvironment_->setText(
        tr("These combos run a program or read environment variables: %1. A program of theirs runs only once you "
           "have opened its combo and saved it.")
            .arg(keywords.join(QStringLiteral(", "))));
}

void ComboImportDialog::updateConflictTexts()
{
    qsizetype const conflicts = analysis_.conflictCount();
    // When nothing conflicts, the whole box is hidden and its texts are left as they were.
    groupBoxConflicts_->setVisible(conflicts > 0);
    if (conflicts == 0)
        return;
    radioSkipConflicts_->setText(
        countText(conflicts, tr("Skip 1 conflicting combo."), tr("Skip %1 conflicting combos.")));
    radioOverwrite_->setText(
        countText(conflicts, tr("Overwrite 1 conflicting combo."), tr("Overwrite %1 conflicting combos.")));
    qsizetype const newer = analysis_.newerConflictCount();
    // The "older" choice appears only when newerConflictCount finds at least one conflict it
    // applies to.
    radioImportNewer_->setVisible(newer > 0);
    radioImportNewer_->setText(
        countText(newer, tr("Overwrite 1 older conflicting combo."), tr("Overwrite %1 older conflicting combos.")));
    // A hidden choice cannot stay selected. The switch to Skip happens with both buttons' signals
    // blocked, so onConflictRadioToggled does not call updateGui again from inside this update.
    if (newer == 0 && radioImportNewer_->isChecked()) {
        QSignalBlocker const skipBlocker(radioSkipConflicts_);
        QSignalBlocker const newerBlocker(radioImportNewer_);
        radioSkipConflicts_->setChecked(true);
    }
}

void ComboImportDialog::updateImportCount()
{
    // A read error takes the place of the count and disables Import.
    if (!analysis_.errorText().isEmpty()) {
        labelImportCount_->setText(analysis_.errorText());
        labelImportCount_->setVisible(true);
        buttonImport_->setEnabled(false);
        return;
    }
    // The count depends on the rule, so it is recomputed on every radio change.
    qsizetype const count = analysis_.importCount(conflictRule());
    buttonImport_->setEnabled(count > 0);
    // With every combo of the file skipped, the greyed button is explained by "0 combos".
    labelImportCount_->setVisible(count > 0 || analysis_.newCount() + analysis_.conflictCount() > 0);
    labelImportCount_->setText(countText(count, tr("1 combo will be imported."), tr("%1 combos will be imported.")));
}

void ComboImportDialog::onActionImport()
{
    // Guards against a call with nothing to import, even though the button is disabled in that
    // case.
    if (analysis_.importCount(conflictRule()) == 0)
        return;
    QString errorMessage;
    // Read before importAndSave changes the application's list.
    qsizetype const count = analysis_.importCount(conflictRule());
    if (!importAndSave(&errorMessage)) {
        tolvu::Dialogs::critical(this, tr("Error"), errorMessage);
        return;
    }
    // Kept so importedCount() can report it after the dialog has closed.
    importedCount_ = count;
    accept();
}

bool ComboImportDialog::importAndSave(QString* errorMessage)
{
    ComboList& list = applicationComboList();
    // A full copy, kept so the list can be restored if saving fails.
    ComboList const previous(list);
    if (!analysis_.apply(list, selectedGroupInComboBox(comboGroup_), conflictRule(), errorMessage))
        return false;
    if (ComboManager::instance().saveComboListToFile(errorMessage))
        return true;
    // The combos on disk are the ones from before the import; so are the ones in memory again.
    list.replaceContent(previous);
    // Only the debug log records the restore; the user sees the errorMessage from the save.
    debugLog().addError(QStringLiteral("The imported combos could not be saved; the combo list is unchanged."));
    return false;
}

void ComboImportDialog::onActionCancel()
{
    reject();
}
