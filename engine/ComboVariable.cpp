/*
 * Resolves variables that refer to other combos. The combo list is searched for the exact keyword,
 * one match is picked, and its snippet is evaluated with the keyword added to the set under
 * evaluation. That set is what stops a combo from expanding itself in a loop.
 */
#include "engine/ComboVariable.h"
#include "engine/ComboManager.h"
#include "engine/SnippetVariables.h"
#include "tolvu/RandomNumberGenerator.h"

namespace {

QList<SpCombo> combosWithKeyword(QString const& keyword)
{
    QList<SpCombo> found;
    // Linear, case-sensitive scan of the whole list. Every combo with that keyword is kept.
    for (SpCombo const& combo : ComboManager::instance().comboListRef())
        if (combo->keyword() == keyword)
            found.append(combo);
    return found;
}

SpCombo pickOne(QList<SpCombo> const& combos)
{
    if (combos.size() == 1)
        return combos.first();
    // A fresh generator for the range 0 to size − 1; a single match skips it.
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
    // Any other kind, "combo" included, leaves the text unchanged.
    return text;
}

} // namespace

QString evaluateComboVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled)
{
    // Without a colon indexOf gives -1, so left(-1) and mid(0) both return the whole variable.
    qsizetype const colon = variable.indexOf(QLatin1Char(':'));
    QString const kind = variable.left(colon);
    QString const keyword = unescapeVariableText(variable.mid(colon + 1));
    QString const writtenBack = QStringLiteral("#{%1}").arg(variable);
    // For example, if the snippet of "a" holds #{combo:a}, the keyword "a" is already in the set
    // and the raw "#{combo:a}" is output.
    if (keywordsUnderEvaluation.contains(keyword))
        return writtenBack;
    QList<SpCombo> const combos = combosWithKeyword(keyword);
    if (combos.isEmpty())
        return writtenBack;
    // A copy, so only this nested branch sees the added keyword.
    QSet<QString> nestedKeywords = keywordsUnderEvaluation;
    nestedKeywords.insert(keyword);
    return converted(kind, pickOne(combos)->evaluatedSnippet(cancelled, nestedKeywords, inputAnswers));
}
