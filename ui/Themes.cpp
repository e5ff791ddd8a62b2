/*
 * Applies the application-wide look, and keeps it in step with the theme preferences. The look is
 * a palette adjustment plus one style sheet joined from resource files: either the no-custom
 * sheet, or the common sheet followed by the light or dark colours. It also fills, selects and
 * reads the theme combo box, whose item order the reader relies on.
 */
#include "ui/Themes.h"
#include "data/PreferencesManager.h"
#include "resources/ResourcePaths.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "ui/FirstLetterUpperCase.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPalette>
#include <QStyle>

namespace {

QString readStyleSheet(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw tolvu::Exception(QStringLiteral("Could not load stylesheet %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

void Themes::applyTheme(bool useCustomTheme, int theme)
{
    // The dark palette colours are used only for the custom dark theme; every other case takes the
    // style's standard colours.
    applyPaletteColours(useCustomTheme && theme == Dark);
    if (!useCustomTheme) {
        applyStyleSheets({ resources::styleSheet(QStringLiteral("NoCustom")) });
        return;
    }
    QString const colours = theme == Dark ? QStringLiteral("Dark") : QStringLiteral("Light");
    // The colour sheet comes after the common one, so its rules win where both set the same
    // property with equal specificity.
    applyStyleSheets({ resources::styleSheet(QStringLiteral("Common")), resources::styleSheet(colours) });
}

void Themes::applyPaletteColours(bool darkBackground)
{
    // Style sheets cannot colour links; the palette's standard blue is unreadable on dark grey.
    // Models that colour their rows (the log's levels) read the lists' background from the
    // palette, which the style sheets do not tell either.
    QPalette palette = qApp->palette();
    QPalette const standard = qApp->style()->standardPalette();
    palette.setColor(QPalette::Link, darkBackground ? QColor(0x3c, 0xb3, 0xe7) : standard.color(QPalette::Link));
    palette.setColor(QPalette::Base, darkBackground ? QColor(0x21, 0x21, 0x21) : standard.color(QPalette::Base));
    qApp->setPalette(palette);
}

bool Themes::applyStyleSheets(QStringList const& resourcePaths)
{
    QStringList sheets;
    try {
        for (QString const& path : resourcePaths)
            sheets.append(readStyleSheet(path));
    } catch (tolvu::Exception const& e) {
        debugLog().addWarning(e.messageText());
        // One unreadable sheet clears the whole style sheet rather than applying the others alone.
        qApp->setStyleSheet(QString());
        return false;
    }
    qApp->setStyleSheet(sheets.join(QLatin1Char('\n')));
    return true;
}

void Themes::followPreferences()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    QObject::connect(&preferences, &PreferencesManager::themeChanged, &preferences, &Themes::applyTheme);
}

void Themes::fillThemeComboBox(QComboBox* comboBox)
{
    // Blocks signals so that clearing and refilling does not report index changes to whatever is
    // connected.
    QSignalBlocker const blocker(comboBox);
    comboBox->clear();
    comboBox->addItem(firstLetterUpperCase(tr("light")), int(Light));
    comboBox->addItem(firstLetterUpperCase(tr("dark")), int(Dark));
}

void Themes::selectThemeInComboBox(int theme, QComboBox* comboBox)
{
    int const index = comboBox->findData(theme);
    if (index >= 0)
        comboBox->setCurrentIndex(index);
}

int Themes::themeFromComboBox(QComboBox const* comboBox)
{
    // Index 1 is Dark, the second item fillThemeComboBox adds; any other index, including -1 for
    // an empty box, gives Light.
    return comboBox->currentIndex() == 1 ? Dark : Light;
}
