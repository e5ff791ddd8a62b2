/*
 * Builds the preferences dialog from five panes, each wrapped in its own tab, and a row of buttons
 * that export, import or reset the preferences and close the window. Panes are kept in panes_ in
 * tab order. loadPanes asks each pane to load itself and runs at construction, on each show()
 * call, and after an import or a reset, so the panes show the stored values again after those
 * steps. Closing first asks each pane's validateInput, and the first pane that refuses keeps the
 * dialog open.
 */
#include "ui/PreferencesDialog.h"
#include "data/PreferencesManager.h"
#include "data/UserFolders.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/PrefPaneAdvanced.h"
#include "ui/PrefPaneAppearance.h"
#include "ui/PrefPaneBehavior.h"
#include "ui/PrefPaneCombos.h"
#include "ui/PrefPaneEmojis.h"
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

int const kMinimumWidth = 700;

QPushButton* newButton(QWidget* parent, char const* objectName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    // Without auto-default, pressing Return in a pane's field does not click one of these buttons.
    button->setAutoDefault(false);
    return button;
}

QString preferencesFileFilter()
{
    return PreferencesDialog::tr("JSON files (*.json);;All files (*.*)");
}

QString proposedPreferencesFile()
{
    // Export and import both start at this file in the user files folder.
    return QDir(userFilesFolder()).filePath(QStringLiteral("VarnelPrefs.json"));
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    buildForm();
    retranslate();
    loadPanes();
    tabPreferences_->setCurrentIndex(0);
    // The size hint is taken after the panes are filled and their titles set, so the minimum size
    // fits the filled content.
    setMinimumSize(sizeHint());
    resize(sizeHint());
}

void PreferencesDialog::buildForm()
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    // A starting size only; the constructor resizes to the size hint once the panes exist.
    resize(kMinimumWidth, 174);
    setMinimumWidth(kMinimumWidth);
    tabPreferences_ = new QTabWidget(this);
    tabPreferences_->setObjectName(QStringLiteral("tabPreferences"));
    // The order here sets the tab indexes that retranslate names by position.
    addPane(new PrefPaneBehavior, "tabBehavior", "verticalLayout_7", "paneBehavior");
    addPane(new PrefPaneCombos, "tabCombos", "verticalLayout_3", "paneCombos");
    addPane(new PrefPaneEmojis, "tabEmojis", "verticalLayout_8", "paneEmojis");
    addPane(new PrefPaneAppearance, "tabAppearance", "verticalLayout_9", "paneAppearance");
    addPane(new PrefPaneAdvanced, "tabAdvanced", "verticalLayout_4", "paneAdvanced");

    buttonExport_ = newButton(this, "buttonExport");
    buttonImport_ = newButton(this, "buttonImport");
    buttonDefaults_ = newButton(this, "buttonDefaults");
    buttonResetWarnings_ = newButton(this, "buttonResetWarnings");
    buttonClose_ = newButton(this, "buttonClose");
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    for (QPushButton* button : { buttonExport_, buttonImport_, buttonDefaults_, buttonResetWarnings_ })
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(buttonClose_);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(tabPreferences_);
    layout->addLayout(buttons);

    connect(buttonExport_, &QPushButton::clicked, this, &PreferencesDialog::onExport);
    connect(buttonImport_, &QPushButton::clicked, this, &PreferencesDialog::onImport);
    connect(buttonDefaults_, &QPushButton::clicked, this, &PreferencesDialog::onResetToDefaultValues);
    connect(buttonResetWarnings_, &QPushButton::clicked, this, &PreferencesDialog::onResetWarnings);
    connect(buttonClose_, &QPushButton::clicked, this, &PreferencesDialog::onClose);
}

void PreferencesDialog::addPane(PrefPane* pane, char const* tabName, char const* layoutName, char const* paneName)
{
    auto* tab = new QWidget;
    tab->setObjectName(QLatin1String(tabName));
    auto* layout = new QVBoxLayout(tab);
    layout->setObjectName(QLatin1String(layoutName));
    pane->setObjectName(QLatin1String(paneName));
    layout->addWidget(pane);
    // The stretch below the pane keeps it at the top of its tab when the tab is taller.
    layout->addStretch(1);
    // The tab's title is left empty until retranslate sets it.
    tabPreferences_->addTab(tab, QString());
    panes_.append(pane);
}

void PreferencesDialog::retranslate()
{
    setWindowTitle(tr("Preferences"));
    // Titles are matched to tabs by index, so this list must keep the order of the addPane calls.
    QStringList const titles { tr("Behavior"), tr("Combos"), tr("Emojis"), tr("Appearance"), tr("Advanced") };
    for (int i = 0; i < titles.size(); ++i)
        tabPreferences_->setTabText(i, titles[i]);
    buttonExport_->setText(tr("&Export"));
    buttonExport_->setToolTip(tr("Export the preferences."));
    buttonImport_->setText(tr("&Import"));
    buttonImport_->setToolTip(tr("Import the preferences."));
    buttonDefaults_->setText(tr("&Default"));
    buttonDefaults_->setToolTip(tr("Reset the preferences to their default values."));
    buttonResetWarnings_->setText(tr("Reset &Warnings"));
    buttonResetWarnings_->setToolTip(tr("Reset the warning dialog settings."));
    buttonClose_->setText(tr("&Close"));
}

void PreferencesDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Shown again after the preferences changed elsewhere (the main window's on/off action, say).
void PreferencesDialog::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show() call from the application reloads the panes.
    if (!event->spontaneous())
        loadPanes();
    QDialog::showEvent(event);
}

void PreferencesDialog::loadPanes()
{
    for (PrefPane* pane : panes_)
        pane->load();
}

void PreferencesDialog::onClose()
{
    for (PrefPane* pane : panes_) {
        // The first pane that refuses its input stops the close and leaves the dialog open; later
        // panes are not asked.
        if (!pane->validateInput())
            return;
    }
    close();
}

void PreferencesDialog::onExport()
{
    QString const path = tolvu::Dialogs::getSaveFileName(
        this, tr("Export Preferences"), proposedPreferencesFile(), preferencesFileFilter());
    // An empty path means the file dialog was cancelled; otherwise an error message appears only
    // when exporting fails.
    if (path.isEmpty() || PreferencesManager::instance().exportToFile(path))
        return;
    tolvu::Dialogs::critical(this, tr("Error"), tr("An error occurred while exporting the preferences."));
}

void PreferencesDialog::onImport()
{
    QString const path = tolvu::Dialogs::getOpenFileName(
        this, tr("Import Preferences"), proposedPreferencesFile(), preferencesFileFilter());
    if (path.isEmpty())
        return;
    QString error;
    QStringList skipped;
    if (!PreferencesManager::instance().importFromFile(path, &error, &skipped))
        tolvu::Dialogs::critical(this, tr("Error"),
            tr("An error occurred while importing the preferences.") + QStringLiteral("\n\n") + error);
    else if (!skipped.isEmpty())
        tolvu::Dialogs::warning(this, tr("Import Preferences"),
            tr("The preferences were imported, except these entries, whose values are invalid: %1")
                .arg(skipped.join(QStringLiteral(", "))));
    // Panes are reloaded after a failed import as well as a successful one.
    loadPanes();
}

void PreferencesDialog::onResetToDefaultValues()
{
    // No is the default answer, so pressing Return does not reset.
    if (tolvu::Dialogs::question(this, tr("Reset Preferences"),
            tr("Are you sure you want to reset the preferences to their default values?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    PreferencesManager::instance().resetToDefaultValues();
    loadPanes();
}

void PreferencesDialog::onResetWarnings()
{
    // Only the warning settings are reset; the panes are not reloaded afterwards.
    if (tolvu::Dialogs::question(this, tr("Reset Warnings"), tr("Are you sure you want to reset all warnings?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        PreferencesManager::instance().resetWarnings();
}
