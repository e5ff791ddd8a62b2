#ifndef VARNEL_ENGINE_SNIPPETVARIABLES_H
#define VARNEL_ENGINE_SNIPPETVARIABLES_H

#include "data/Combo.h"
#include "engine/EvaluatedSnippet.h"
#include "engine/VariableSyntax.h"
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// Evaluation of the #{...} variables of a snippet. One evaluation shares its input answers (each
// prompt is asked once, nested combos included) and its cancelled flag; the keywords under
// evaluation are those of the combo variables on the current path of nesting, so that a combo
// cannot include itself again.

/// The most characters and variables one evaluation, nested combos included, may produce: far above
/// any real snippet, yet reached at once by combos that include each other many times over.
constexpr qsizetype kMaxEvaluatedLength = 8 * 1024 * 1024;
constexpr qsizetype kMaxEvaluatedVariables = 10000;

/// `snippet` with every variable replaced by its value. When the user cancels an input dialog,
/// `cancelled` is set and the result is empty; so it is when the evaluation passes its limits (a
/// warning says so), and when a script fails or is not allowed to run (the result's failure says
/// why). Text produced by a variable is never scanned again, neither for variables nor
/// for playback markers: only the snippet's own text (a nested combo's included) plays them.
EvaluatedSnippet evaluateSnippet(QString const& snippet, bool& cancelled, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers);
/// The value of one variable (the text between "#{" and "}", with "\}" unescaped). Playback markers
/// and unknown variables are written back as they were, as snippet text.
EvaluatedSnippet evaluateVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled);
/// Where combo variables find the combos of a keyword: the application's combo list, set by the
/// combo manager that owns it (none: every combo variable is written back).
using ComboVariableLookup = std::function<QList<SpCombo>(QString const& keyword)>;
void setComboVariableLookup(ComboVariableLookup lookup);
/// Where the date and time variables read the current time: the system clock, unless a test pins
/// it (an empty function gives the system clock back).
using VariableClock = std::function<QDateTime()>;
void setVariableClock(VariableClock clock);

#endif
