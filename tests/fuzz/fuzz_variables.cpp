// The variable evaluator. The input's first line is the snippet; each further line "keyword=snippet"
// is a combo that combo variables can reach. Input prompts are answered from a short script and
// scripts are run by a stub that prints a fixed text, so that no input runs a program of its own.
// Any snippet evaluates in bounded time; a cancelled evaluation gives no text; variables are found
// where the grammar's regular expression finds them (the scanner works by hand to stay linear).
#include "FuzzSupport.h"
#include "data/PreferencesManager.h"
#include "engine/SnippetVariables.h"
#include "support/ScriptedInputPrompt.h"
#include <QFile>
#include <QMultiHash>
#include <QRegularExpression>

namespace {

constexpr int kMaxCombos = 64;

/// A stand-in for PowerShell: whatever it is given, it prints one line.
void installScriptStub()
{
    QString const path = fuzzsupport::writeScratchFile(QStringLiteral("stub-pwsh"), "#!/bin/sh\necho stub\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PreferencesManager::instance().setUseCustomPowershellVersion(true);
    PreferencesManager::instance().setCustomPowershellPath(path);
}

QMultiHash<QString, SpCombo>& combos()
{
    static QMultiHash<QString, SpCombo> byKeyword;
    return byKeyword;
}

void setUp()
{
    static bool const done = [] {
        installScriptStub();
        setComboVariableLookup([](QString const& keyword) { return combos().values(keyword); });
        return true;
    }();
    Q_UNUSED(done)
}

/// Where the grammar's expression finds the variables of `snippet`, compared with the scanner.
void checkVariableSpans(QString const& snippet)
{
    static QRegularExpression const expression(QStringLiteral("#\\{((.*?)(?<!\\\\))\\}"));
    qsizetype position = 0;
    for (;;) {
        QRegularExpressionMatch const match = expression.match(snippet, position);
        VariableSpan const span = findVariable(snippet, position);
        if (match.hasMatch() != span.isFound())
            fuzzsupport::fail("the scanner and the grammar's expression disagree on a variable");
        if (!span.isFound())
            return;
        if (match.capturedStart() != span.start || match.capturedEnd() != span.end)
            fuzzsupport::fail("the scanner and the grammar's expression disagree on where a variable is");
        position = span.end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    setUp();
    QString const input = QString::fromUtf8(fuzzsupport::bytesOf(data, size));
    // The expression takes quadratic time on some texts: compared on short ones only, line breaks
    // included.
    if (input.size() <= 4096)
        checkVariableSpans(input);
    QStringList lines = input.split(QLatin1Char('\n'));
    QString const snippet = lines.takeFirst();
    combos().clear();
    for (QString const& line : lines.mid(0, kMaxCombos)) {
        qsizetype const equals = line.indexOf(QLatin1Char('='));
        QString const keyword = line.left(qMax<qsizetype>(equals, 0));
        combos().insert(keyword, Combo::create(keyword, keyword, line.mid(equals + 1)));
    }
    testsupport::ScriptedInputPrompt& prompt = testsupport::ScriptedInputPrompt::install();
    prompt.answers = QStringList { QStringLiteral("first answer"), QStringLiteral("#{combo:a}") };
    bool cancelled = false;
    QMap<QString, QString> inputAnswers;
    QString const text = evaluateSnippet(snippet, cancelled, {}, inputAnswers).text();
    if (cancelled && !text.isEmpty())
        fuzzsupport::fail("a cancelled evaluation gave text");
    return 0;
}
