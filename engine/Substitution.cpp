#include "engine/Substitution.h"
#include "data/KeyMapping.h"
#include "data/Shortcut.h"
#include "engine/ClipboardManager.h"
#include "engine/SnippetFragmentSplitter.h"
#include "engine/SnippetMarkers.h"
#include "engine/TextSnippetFragment.h"
#include "platform/Platform.h"
#include "platform/UnixSignalWatcher.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/KeystrokeSynthesis.h"
#include <utility>

namespace {

bool running = false;
bool cancelRequested = false;
bool exiting = false;

/// The shortcut's modifiers in the order they are pressed and released.
QList<quint16> modifierKeysOf(Shortcut const& shortcut)
{
    static std::pair<Qt::KeyboardModifier, quint16> const order[] = {
        { Qt::ControlModifier, platform::vk::Control },
        { Qt::AltModifier, platform::vk::Menu },
        { Qt::MetaModifier, platform::vk::LWin },
        { Qt::ShiftModifier, platform::vk::Shift },
    };
    QList<quint16> keys;
    for (auto const& [modifier, virtualKey] : order)
        if (shortcut.modifiers().testFlag(modifier))
            keys.append(virtualKey);
    return keys;
}

/// Adds `text` to the end of `fragments`: to its last text, so that a snippet ending in text is
/// still inserted in one paste.
void appendText(SnippetFragmentList& fragments, QString const& text)
{
    if (!fragments.isEmpty() && fragments.last()->type() == SnippetFragment::Text) {
        auto const& last = static_cast<TextSnippetFragment const&>(*fragments.last());
        fragments.last() = std::make_shared<TextSnippetFragment>(last.text() + text);
        return;
    }
    fragments.append(std::make_shared<TextSnippetFragment>(text));
}

} // namespace

/// Marks the substitution as running, and brackets it for the platform, for exactly as long as it
/// plays, also when it throws: the platform keeps the user's keys behind our input meanwhile.
class Substitution::RunningScope {
public:
    RunningScope()
    {
        running = true;
        platform::thePlatform().beginSubstitution();
    }
    ~RunningScope()
    {
        platform::thePlatform().endSubstitution();
        running = false;
    }
    RunningScope(RunningScope const&) = delete;
    RunningScope& operator=(RunningScope const&) = delete;
};

/// Unwinds a cancelled substitution to run(), which ends it like any other.
class Substitution::Cancelled { };

Substitution::Substitution(Request request)
    : request_(std::move(request))
{
}

Substitution::~Substitution() = default;

bool Substitution::isRunning()
{
    return running;
}

void Substitution::cancelRunning()
{
    if (!running || cancelRequested)
        return;
    cancelRequested = true;
    platform::thePlatform().interruptSleep();
}

void Substitution::cancelAllForExit()
{
    exiting = true;
    cancelRunning();
}

void Substitution::throwIfCancelled()
{
    // A snippet that presses keys without a pause keeps the main thread from its event loop: a
    // termination signal is taken here too, or its deadline would end the program before it saved.
    platform::UnixSignalWatcher::takePendingSignals();
    if (cancelRequested)
        throw Cancelled();
}

void Substitution::run()
{
    if (running)
        throw tolvu::Exception(QStringLiteral("A substitution was started while another one was running."));
    if (exiting)
        return;
    RunningScope const scope;
    cancelRequested = false;
    settings_ = SubstitutionSettings::capture();
    clipboard_ = &ClipboardManager::instance();
    restoreWasPending_ = clipboard_->holdPendingRestore();
    releasedModifiers_ = tolvu::releaseHeldModifierKeys();
    try {
        play();
    } catch (Cancelled const&) {
        debugLog().addInfo(QStringLiteral("The substitution was cancelled."));
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void Substitution::play()
{
    int leftMoves = 0;
    SnippetFragmentList const fragments = fragmentsToPlay(leftMoves);
    throwIfCancelled();
    tolvu::synthesizeBackspaces(request_.eraseCount);
    int const fragmentPauseMs = platform::thePlatform().pauseBetweenFragmentsMs();
    for (qsizetype i = 0; i < fragments.size(); ++i) {
        if (i > 0 && fragmentPauseMs > 0)
            pause(fragmentPauseMs);
        throwIfCancelled();
        fragments[i]->render(*this);
    }
    throwIfCancelled();
    for (int i = 0; i < leftMoves; ++i)
        tolvu::synthesizeKeyPress(platform::vk::Left);
}

SnippetFragmentList Substitution::fragmentsToPlay(int& leftMoves) const
{
    EvaluatedSnippet text = request_.text;
    leftMoves = takeCursorMarkers(text);
    QStringList warnings;
    SnippetFragmentList fragments = splitIntoFragments(text, &warnings);
    warnings.removeDuplicates();
    for (QString const& warning : std::as_const(warnings))
        debugLog().addWarning(QStringLiteral("%1: %2").arg(request_.name, warning));
    // The final space lies after the cursor marker: the cursor ends one position to its right.
    if (request_.appendSpace)
        appendText(fragments, QStringLiteral(" "));
    return fragments;
}

void Substitution::finish()
{
    tolvu::restoreModifierKeys(releasedModifiers_);
    releasedModifiers_.clear();
    if (clipboardNeedsRestore_ || restoreWasPending_)
        clipboard_->scheduleRestore();
}

void Substitution::insertText(QString const& text)
{
    if (settings_.typeKeyByKey)
        typeText(text);
    else
        pasteText(text);
}

void Substitution::pasteText(QString const& text)
{
    // While a restore is due, the backup still holds the user's content from before the first
    // paste, unless the user copied something new meanwhile: that is the content to come back.
    bool const restoreDue = restoreWasPending_ || clipboardNeedsRestore_;
    if (!restoreDue || !clipboard_->holdsTextPutThere())
        clipboard_->backupClipboard();
    clipboardNeedsRestore_ = true;
    ClipboardManager::History const history = settings_.keepPastesOutOfClipboardHistory
        ? ClipboardManager::History::Excluded
        : ClipboardManager::History::Recorded;
    if (!clipboard_->setText(text, history)) {
        // The paste keys would insert whatever the clipboard holds: type the text instead.
        debugLog().addWarning(QStringLiteral("The clipboard could not be written; the text is typed instead."));
        typeText(text);
        return;
    }
    synthesizePasteKeys();
    platform::thePlatform().waitForPasteToBeServed();
}

void Substitution::synthesizePasteKeys()
{
    quint16 const modifier = settings_.pasteWithShiftInsert ? platform::vk::LShift : platform::vk::LControl;
    tolvu::synthesizeKeyDown(modifier);
    tolvu::synthesizeKeyPress(settings_.pasteWithShiftInsert ? platform::vk::Insert : quint16('V'));
    tolvu::synthesizeKeyUp(modifier);
}

void Substitution::typeText(QString const& text)
{
    // Without a delay the text goes out in one batch, which the back end types in one go.
    if (settings_.keystrokeDelayMs <= 0) {
        throwIfCancelled();
        tolvu::synthesizeText(text);
        return;
    }
    for (QChar const unit : text) {
        throwIfCancelled();
        tolvu::synthesizeText(QString(unit));
        pause(settings_.keystrokeDelayMs);
    }
}

void Substitution::pressKey(quint16 virtualKey, int repeatCount)
{
    for (int i = 0; i < repeatCount; ++i) {
        if (i > 0 && settings_.keystrokeDelayMs > 0)
            pause(settings_.keystrokeDelayMs);
        throwIfCancelled();
        tolvu::synthesizeKeyPress(virtualKey);
    }
}

void Substitution::pressShortcut(Shortcut const& shortcut)
{
    if (!shortcut.isValid()) {
        debugLog().addWarning(QStringLiteral("Tried to render a null shortcut."));
        return;
    }
    QList<quint16> const modifiers = modifierKeysOf(shortcut);
    for (quint16 const key : modifiers)
        tolvu::synthesizeKeyDown(key);
    tolvu::synthesizeKeyPress(quint16(KeyMapping::instance().virtualKeyFromQtKey(shortcut.key())));
    for (quint16 const key : modifiers)
        tolvu::synthesizeKeyUp(key);
}

void Substitution::pause(int milliseconds)
{
    throwIfCancelled();
    platform::thePlatform().sleep(milliseconds);
    throwIfCancelled();
}
