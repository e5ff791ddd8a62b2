/*
 * A fragment that, when rendered, makes the player pause for its delay; toString describes it for
 * logs.
 */
#include "engine/DelaySnippetFragment.h"
#include "engine/SnippetPlayer.h"

DelaySnippetFragment::DelaySnippetFragment(int delayMs)
    : delayMs_(delayMs)
{
}

QString DelaySnippetFragment::toString() const
{
    return QStringLiteral("Delay fragment: %1ms").arg(delayMs_);
}

void DelaySnippetFragment::render(SnippetPlayer& player) const
{
    player.pause(delayMs_);
}
