#include "engine/SnippetVariables.h"
#include "engine/ClipboardManager.h"
#include "engine/DateTimeVariable.h"
#include "engine/DiscordEmojiText.h"
#include "engine/InputPrompt.h"
#include "engine/PowershellVariable.h"
#include "engine/ScriptConfirmations.h"
#include "tolvu/DebugLog.h"
#include "tolvu/RandomNumberGenerator.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QProcessEnvironment>
#include <optional>

namespace {

/// What one evaluation, nested combos included, has used of its limits. Combos that include each
/// other many times over would otherwise grow the text, or the work, exponentially while the
/// keyboard waits.
class EvaluationBudget {
public:
    /// Counts the nesting; the outermost evaluation starts with a full budget.
    EvaluationBudget()
    {
        if (state().depth++ == 0)
            state() = State { 1, 0, 0, false };
    }
    ~EvaluationBudget() { --state().depth; }
    EvaluationBudget(EvaluationBudget const&) = delete;
    EvaluationBudget& operator=(EvaluationBudget const&) = delete;

    /// Takes one variable (or the text after the last one) and `length` characters; false, with one warning per
    /// evaluation, once a limit is passed.
    bool spend(qsizetype length)
    {
        State& used = state();
        used.variables += 1;
        used.length += length;
        if (used.variables <= kMaxEvaluatedVariables && used.length <= kMaxEvaluatedLength)
            return true;
        if (!used.exhausted)
            debugLog().addWarning(QStringLiteral("The snippet was not inserted: its variables evaluate to more than "
                                                 "%1 characters or %2 variables (combos that include each other "
                                                 "many times over?).")
                                      .arg(kMaxEvaluatedLength)
                                      .arg(kMaxEvaluatedVariables));
        used.exhausted = true;
        return false;
    }

private:
    struct State {
        int depth = 0;
        qsizetype length = 0;
        qsizetype variables = 0;
        bool exhausted = false;
    };
    static State& state()
    {
        thread_local State current;
        return current;
    }
};

ComboVariableLookup& comboLookup()
{
    static ComboVariableLookup lookup;
    return lookup;
}

VariableClock& variableClock()
{
    static VariableClock clock;
    return clock;
}

QDateTime now()
{
    return variableClock() ? variableClock()() : QDateTime::currentDateTime();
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

bool isComboVariable(QString const& variable)
{
    return variable.startsWith(QLatin1String("combo:")) || variable.startsWith(QLatin1String("upper:"))
        || variable.startsWith(QLatin1String("lower:")) || variable.startsWith(QLatin1String("trim:"));
}

EvaluatedSnippet converted(QString const& kind, EvaluatedSnippet const& snippet)
{
    if (kind == QLatin1String("upper"))
        return snippet.converted([](QString const& text) { return text.toUpper(); });
    if (kind == QLatin1String("lower"))
        return snippet.converted([](QString const& text) { return text.toLower(); });
    if (kind == QLatin1String("trim"))
        return snippet.trimmed();
    return snippet;
}

EvaluatedSnippet writtenBack(QString const& variable)
{
    return EvaluatedSnippet::fromSnippetText(QStringLiteral("#{%1}").arg(variable));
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
EvaluatedSnippet evaluateComboVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    qsizetype const colon = variable.indexOf(QLatin1Char(':'));
    QString const kind = variable.left(colon);
    QString const keyword = unescapeVariableText(variable.mid(colon + 1));
    if (keywordsUnderEvaluation.contains(keyword))
        return writtenBack(variable);
    QList<SpCombo> const combos = combosWithKeyword(keyword);
    if (combos.isEmpty())
        return writtenBack(variable);
    QSet<QString> nestedKeywords = keywordsUnderEvaluation;
    nestedKeywords.insert(keyword);
    EvaluatedSnippet const nested
        = evaluateSnippet(pickOne(combos)->snippet(), cancelled, nestedKeywords, inputAnswers);
    return nested.failure().isEmpty() ? converted(kind, nested) : nested;
}

/// The output of a script the user allowed to run; a script that fails, or that came from elsewhere
/// and was never allowed, stops the whole evaluation with the reason.
EvaluatedSnippet evaluateScriptVariable(QString const& variable, bool& cancelled)
{
    QString failure;
    std::optional<QString> output;
    if (ScriptConfirmations::instance().isAllowed(variable))
        output = evaluatePowershellVariable(variable, &failure);
    else
        failure = QCoreApplication::translate("ScriptVariable",
            "it runs a script that came from elsewhere and was not allowed yet. To allow it, open the combo and "
            "save it");
    if (output)
        return EvaluatedSnippet::fromPlainText(*output);
    cancelled = true;
    return EvaluatedSnippet::failed(failure);
}

/// The value of a variable with an argument ("kind:argument") other than a combo variable, or
/// nothing when the kind is not one of them.
std::optional<QString> prefixedVariableValue(
    QString const& variable, QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    auto const startsWith = [&variable](char const* prefix) { return variable.startsWith(QLatin1String(prefix)); };
    if (startsWith("dateTime:"))
        return evaluateDateTimeVariable(variable, now());
    if (startsWith("input:"))
        return inputVariableValue(variable.mid(6), inputAnswers, cancelled);
    if (startsWith("envVar:"))
        return QProcessEnvironment::systemEnvironment().value(variable.mid(7), QString());
    return std::nullopt;
}

} // namespace

/// The value of a variable that is not a combo variable, or nothing when it is no variable at all.
std::optional<QString> plainVariableValue(
    QString const& variable, QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    QLocale const locale = QLocale::system();
    if (variable == QLatin1String("clipboard"))
        return ClipboardManager::instance().text();
    if (variable == QLatin1String("discordemoji"))
        return discordEmojiText(ClipboardManager::instance().text());
    if (variable == QLatin1String("date"))
        return locale.toString(now().date(), QLocale::LongFormat);
    if (variable == QLatin1String("time"))
        return locale.toString(now().time(), QLocale::LongFormat);
    if (variable == QLatin1String("dateTime"))
        return locale.toString(now(), QLocale::LongFormat);
    return prefixedVariableValue(variable, inputAnswers, cancelled);
}

EvaluatedSnippet evaluateVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    if (isComboVariable(variable))
        return evaluateComboVariable(variable, keywordsUnderEvaluation, inputAnswers, cancelled);
    if (variable.startsWith(QLatin1String("powershell:")))
        return evaluateScriptVariable(variable, cancelled);
    std::optional<QString> const value = plainVariableValue(variable, inputAnswers, cancelled);
    return value ? EvaluatedSnippet::fromPlainText(*value) : writtenBack(variable);
}

EvaluatedSnippet evaluateSnippet(QString const& snippet, bool& cancelled, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers)
{
    EvaluationBudget budget;
    cancelled = false;
    EvaluatedSnippet result;
    qsizetype position = 0;
    for (VariableSpan span = findVariable(snippet, 0); span.isFound(); span = findVariable(snippet, position)) {
        qsizetype const textLength = span.start - position;
        result.appendSnippetText(QStringView(snippet).mid(position, textLength));
        position = span.end;
        QString const variable = variableText(snippet, span);
        EvaluatedSnippet const value = evaluateVariable(variable, keywordsUnderEvaluation, inputAnswers, cancelled);
        if (!value.failure().isEmpty())
            return value;
        // The text of a nested combo was counted where it was written.
        if (cancelled || !budget.spend(textLength + (isComboVariable(variable) ? 0 : value.size()))) {
            // Never a text evaluated halfway: a snippet over the limits is not inserted at all.
            cancelled = true;
            return EvaluatedSnippet();
        }
        result.append(value);
    }
    if (!budget.spend(snippet.size() - position)) {
        cancelled = true;
        return EvaluatedSnippet();
    }
    result.appendSnippetText(QStringView(snippet).mid(position));
    return result;
}

void setComboVariableLookup(ComboVariableLookup lookup)
{
    comboLookup() = std::move(lookup);
}

void setVariableClock(VariableClock clock)
{
    variableClock() = std::move(clock);
}
