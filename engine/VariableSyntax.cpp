/*
 * Implements the variable syntax: findVariable locates each #{...} span, variableText extracts its
 * text, and variablesIn walks the spans one after another to list them all, which the environment
 * check then filters by prefix.
 */
#include "engine/VariableSyntax.h"
#include <algorithm>

QString unescapeVariableText(QString text)
{
    // Backslash pairs are collapsed first, then escaped braces are turned into plain braces.
    return text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"))
        .replace(QStringLiteral("\\}"), QStringLiteral("}"));
}

QStringList variablesIn(QString const& snippet)
{
    QStringList variables;
    // Each search resumes at the previous span's end, so variables never overlap and no text is
    // scanned twice.
    for (VariableSpan span = findVariable(snippet, 0); span.isFound(); span = findVariable(snippet, span.end))
        variables.append(variableText(snippet, span));
    return variables;
}

bool runsProgramOrReadsEnvironment(QString const& snippet)
{
    QStringList const variables = variablesIn(snippet);
    return std::any_of(variables.cbegin(), variables.cend(), [](QString const& variable) {
        // The prefixes are compared case-sensitively against the variable text after "\}" is
        // unescaped.
        return variable.startsWith(QLatin1String("powershell:")) || variable.startsWith(QLatin1String("envVar:"));
    });
}

QString variableText(QString const& snippet, VariableSpan const& span)
{
    // Skips the two opening characters and drops the closing brace: for "a #{date} b" the span is
    // {2, 9}, so mid(4, 4) gives "date".
    return snippet.mid(span.start + 2, span.end - span.start - 3).replace(QStringLiteral("\\}"), QStringLiteral("}"));
}

VariableSpan findVariable(QStringView snippet, qsizetype from)
{
    QLatin1String const opening("#{");
    for (qsizetype start = snippet.indexOf(opening, from); start >= 0;) {
        qsizetype position = start + 2;
        for (; position < snippet.size() && snippet[position] != QLatin1Char('\n'); ++position) {
            // A brace right after a backslash is escaped and does not close the variable.
            if (snippet[position] == QLatin1Char('}') && snippet[position - 1] != QLatin1Char('\\'))
                return { start, position + 1 };
        }
        // Nothing closes on this line, so no variable that starts later on it closes either: going
        // on from the line break keeps a line of many unclosed "#{" from taking quadratic time.
        start = snippet.indexOf(opening, position);
    }
    // The default span has start -1, so isFound() is false.
    return {};
}
