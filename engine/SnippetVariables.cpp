#include "engine/SnippetVariables.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboVariable.h"
#include "engine/DateTimeVariable.h"
#include "engine/DiscordEmojiText.h"
#include "engine/PowershellVariable.h"
#include "engine/VariableInputDialog.h"
#include <QDateTime>
#include <QLocale>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <optional>

namespace {

QString writtenBack(QString const& variable)
{
    return QStringLiteral("#{%1}").arg(variable);
}

QString inputVariableValue(QString const& promptKey, QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    auto const known = inputAnswers.constFind(promptKey);
    if (known != inputAnswers.constEnd())
        return known.value();
    QString answer;
    if (!VariableInputDialog::run(unescapeVariableText(promptKey), answer)) {
        cancelled = true;
        return QString();
    }
    inputAnswers.insert(promptKey, answer);
    return answer;
}

/// The value of a variable with an argument ("kind:argument"), or nothing when the kind is not one
/// of them.
std::optional<QString> prefixedVariableValue(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    auto const startsWith = [&variable](char const* prefix) { return variable.startsWith(QLatin1String(prefix)); };
    if (startsWith("dateTime:"))
        return evaluateDateTimeVariable(variable, QDateTime::currentDateTime());
    if (startsWith("combo:") || startsWith("upper:") || startsWith("lower:") || startsWith("trim:"))
        return evaluateComboVariable(variable, keywordsUnderEvaluation, inputAnswers, cancelled);
    if (startsWith("input:"))
        return inputVariableValue(variable.mid(6), inputAnswers, cancelled);
    if (startsWith("envVar:"))
        return QProcessEnvironment::systemEnvironment().value(variable.mid(7), QString());
    if (startsWith("powershell:"))
        return evaluatePowershellVariable(variable);
    return std::nullopt;
}

} // namespace

QString unescapeVariableText(QString text)
{
    return text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"))
        .replace(QStringLiteral("\\}"), QStringLiteral("}"));
}

QString evaluateVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    QLocale const locale = QLocale::system();
    if (variable == QLatin1String("clipboard"))
        return ClipboardManager::instance().text();
    if (variable == QLatin1String("discordemoji"))
        return discordEmojiText(ClipboardManager::instance().text());
    if (variable == QLatin1String("date"))
        return locale.toString(QDate::currentDate(), QLocale::LongFormat);
    if (variable == QLatin1String("time"))
        return locale.toString(QTime::currentTime(), QLocale::LongFormat);
    if (variable == QLatin1String("dateTime"))
        return locale.toString(QDateTime::currentDateTime(), QLocale::LongFormat);
    std::optional<QString> const value
        = prefixedVariableValue(variable, keywordsUnderEvaluation, inputAnswers, cancelled);
    return value ? *value : writtenBack(variable);
}

QString evaluateSnippet(QString const& snippet, bool& cancelled, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers)
{
    static QRegularExpression const variableExpression(QStringLiteral("#\\{((.*?)(?<!\\\\))\\}"));
    cancelled = false;
    QString result;
    qsizetype position = 0;
    for (QRegularExpressionMatch match = variableExpression.match(snippet); match.hasMatch();
         match = variableExpression.match(snippet, position)) {
        result += QStringView(snippet).mid(position, match.capturedStart() - position);
        position = match.capturedEnd();
        QString const variable = match.captured(1).replace(QStringLiteral("\\}"), QStringLiteral("}"));
        result += evaluateVariable(variable, keywordsUnderEvaluation, inputAnswers, cancelled);
        if (cancelled)
            return QString();
    }
    return result.append(QStringView(snippet).mid(position));
}
