#include "engine/DelaySnippetFragment.h"
#include "platform/Platform.h"

DelaySnippetFragment::DelaySnippetFragment(int delayMs)
    : delayMs_(delayMs)
{
}

QString DelaySnippetFragment::toString() const
{
    return QStringLiteral("Delay fragment: %1ms").arg(delayMs_);
}

void DelaySnippetFragment::render() const
{
    platform::thePlatform().sleep(delayMs_);
}
