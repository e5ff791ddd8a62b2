#include "engine/SnippetVariables.h"
#include "engine/ClipboardManager.h"
#include "engine/DateTimeVariable.h"
#include "engine/DiscordEmojiText.h"
#include "engine/InputPrompt.h"
#include "engine/PowershellVariable.h"
#include "tolvu/DebugLog.h"
#include "tolvu/RandomNumberGenerator.h"
#include <QDateTime>
#include <QLocale>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <optional>

namespace {
ComboVariableLookup& comboLookup()
{
    static ComboVariableLookup lookup;
    return lookup;
}

QList<SpCombo> combosWithKeyword(QString const& keyword)
{
    return comboLookup() ? comboLookup()(keyword) : QList<SpCombo>();
}

SpCombo pickOne(QList<SpCombo> const& combos)
{
    if (combos.size() == 1)
        return combos.first();
    tolvu::RandomNumberGenerator generator(0, int(combos.size()) - 1);
    return combos.at(generator.get());
}

QString converted(QString const& kind, QString const& text)
{
    if (kind == QLatin1String("upper"))
        return text.toUpper();
    if (kind == QLatin1String("lower"))
        return text.toLower();
    if (kind == QLatin1String("trim"))
        return text.trimmed();
    return text;
}

QString writtenBack(QString const& variable)
{
    return QStringLiteral("#{%1}").arg(variable);
}

QString inputVariableValue(QString const& promptKey, QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    auto const known = inputAnswers.constFind(promptKey);
    if (known != inputAnswers.constEnd())
        return known.value();
    InputPrompt* prompt = InputPrompt::current();
    if (!prompt)
        debugLog().addWarning(QStringLiteral("No prompt can ask for an input variable: the snippet is not inserted."));
    std::optional<QString> const answer = prompt ? prompt->ask(unescapeVariableText(promptKey)) : std::nullopt;
    if (!answer) {
        cancelled = true;
        return QString();
    }
    inputAnswers.insert(promptKey, *answer);
    return *answer;
}

/// The value of a "combo:", "upper:", "lower:" or "trim:" variable: the evaluated snippet of the
/// combo with that exact keyword (one at random when several have it), converted as the kind says.
/// A keyword that names no combo, or one already under evaluation, is written back as it was.
QString evaluateComboVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    qsizetype const colon = variable.indexOf(QLatin1Char(':'));
    QString const kind = variable.left(colon);
    QString const keyword = unescapeVariableText(variable.mid(colon + 1));
    QString const writtenBack = QStringLiteral("#{%1}").arg(variable);
    if (keywordsUnderEvaluation.contains(keyword))
        return writtenBack;
    QList<SpCombo> const combos = combosWithKeyword(keyword);
    if (combos.isEmpty())
        return writtenBack;
    QSet<QString> nestedKeywords = keywordsUnderEvaluation;
    nestedKeywords.insert(keyword);
    return converted(kind, evaluateSnippet(pickOne(combos)->snippet(), cancelled, nestedKeywords, inputAnswers));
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

void setComboVariableLookup(ComboVariableLookup lookup)
{
    comboLookup() = std::move(lookup);
}
