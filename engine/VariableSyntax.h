#ifndef VARNEL_ENGINE_VARIABLESYNTAX_H
#define VARNEL_ENGINE_VARIABLESYNTAX_H

#include <QString>
#include <QStringList>
#include <QStringView>

// How the #{...} variables of a snippet are written: where one starts and ends, and its text as it
// is evaluated. Evaluation and the checks that look at a snippet's variables without evaluating it
// read snippets through these alone, so they agree on what a variable is.

/// Where a variable is written in a snippet: from its "#{" to just after its closing brace.
struct VariableSpan {
    qsizetype start = -1;
    qsizetype end = -1;
    bool isFound() const { return start >= 0; }
};
/// The first variable at or after `from`: "#{", then the shortest text without a line break up to
/// the first "}" that no backslash precedes.
VariableSpan findVariable(QStringView snippet, qsizetype from);

/// The variable at `span` as it is evaluated: the text between "#{" and "}", with "\}" unescaped.
QString variableText(QString const& snippet, VariableSpan const& span);

/// The variables of `snippet` in text order, as they are evaluated (variableText()).
QStringList variablesIn(QString const& snippet);
/// Whether `snippet` runs a program (#{powershell:…}) or reads the environment (#{envVar:…}).
bool runsProgramOrReadsEnvironment(QString const& snippet);

/// Replaces "\\" by "\" and then "\}" by "}".
QString unescapeVariableText(QString text);

#endif
