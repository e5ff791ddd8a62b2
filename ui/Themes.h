#ifndef VARNEL_UI_THEMES_H
#define VARNEL_UI_THEMES_H

#include <QCoreApplication>
#include <QStringList>

class QComboBox;

/// The look of every window: the platform's own with a minimal style sheet, or the light or the
/// dark custom theme, each made of the common sheet followed by the theme's colours. The style
/// sheet is set on the application, so it reaches the windows already open and those opened later.
class Themes {
    Q_DECLARE_TR_FUNCTIONS(Themes)

public:
    enum Theme { Light = 0, Dark = 1 };

    /// Any `theme` other than Dark means Light.
    static void applyTheme(bool useCustomTheme, int theme);
    /// Sets the sheets at `resourcePaths`, joined by line breaks, as the application's style sheet.
    /// A sheet that cannot be read logs a warning and leaves the application without style sheet.
    static bool applyStyleSheets(QStringList const& resourcePaths);
    /// Makes links readable on the background of the theme.
    static void applyPaletteColours(bool darkBackground);
    /// Follows the theme preferences from now on.
    static void followPreferences();

    static void fillThemeComboBox(QComboBox* comboBox);
    static void selectThemeInComboBox(int theme, QComboBox* comboBox);
    static int themeFromComboBox(QComboBox const* comboBox);
};

#endif
