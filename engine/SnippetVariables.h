#ifndef VARNEL_ENGINE_SNIPPETVARIABLES_H
#define VARNEL_ENGINE_SNIPPETVARIABLES_H

#include "data/Combo.h"
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>

// Evaluation of the #{...} variables of a snippet. One evaluation shares its input answers (each
// prompt is asked once, nested combos included) and its cancelled flag; the keywords under
// evaluation are those of the combo variables on the current path of nesting, so that a combo
// cannot include itself again.

/// `snippet` with every variable replaced by its value. When the user cancels an input dialog,
/// `cancelled` is set and the result is empty. Text produced by a variable is never scanned again.
QString evaluateSnippet(QString const& snippet, bool& cancelled, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers);
/// The value of one variable (the text between "#{" and "}", with "\}" unescaped). Playback markers
/// and unknown variables are written back as they were.
QString evaluateVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled);
/// Replaces "\\" by "\" and then "\}" by "}".
QString unescapeVariableText(QString text);

/// Where combo variables find the combos of a keyword: the application's combo list, set by the
/// combo manager that owns it (none: every combo variable is written back).
using ComboVariableLookup = std::function<QList<SpCombo>(QString const& keyword)>;
void setComboVariableLookup(ComboVariableLookup lookup);

#endif
