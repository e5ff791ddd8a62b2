/*
 * Turns the keyboard hook off on construction and remembers the state setKeyboardHookEnabled()
 * returns. That state is put back by restore(), or else by the destructor.
 */
#include "engine/KeyboardHookSuspension.h"
#include "engine/InputManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"

KeyboardHookSuspension::KeyboardHookSuspension()
    : wasEnabled_(InputManager::instance().setKeyboardHookEnabled(false))
{
}

KeyboardHookSuspension::~KeyboardHookSuspension()
{
    if (restored_)
        return;
    try {
        restore();
    } catch (tolvu::Exception const& e) {
        debugLog().addError(e.messageText());
    }
}

void KeyboardHookSuspension::restore()
{
    restored_ = true;
    InputManager::instance().setKeyboardHookEnabled(wasEnabled_);
}
