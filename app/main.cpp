#include "app/StartUp.h"
#include "platform/NativePlatform.h"

int main(int argc, char* argv[])
{
    // The process that keeps an ended instance's clipboard content does nothing else: no lock,
    // no preferences, no log.
    if (platform::isClipboardKeeperStart(argc, argv))
        return platform::runClipboardKeeper(argc, argv);
    return runVarnel(argc, argv);
}
