#ifndef VARNEL_ENGINE_KEYBOARDHOOKSUSPENSION_H
#define VARNEL_ENGINE_KEYBOARDHOOKSUSPENSION_H

/// Removes the keyboard hook while the program synthesises input, so that it never sees its own
/// keystrokes, and puts it back as it was however the synthesis ends, also when it throws.
class KeyboardHookSuspension {
public:
    KeyboardHookSuspension();
    /// Puts the hook back when restore() was not reached; a failure then is logged, because an
    /// exception is already on its way.
    ~KeyboardHookSuspension();
    KeyboardHookSuspension(KeyboardHookSuspension const&) = delete;
    KeyboardHookSuspension& operator=(KeyboardHookSuspension const&) = delete;

    /// Puts the hook back as it was; throws tolvu::Exception when it cannot be installed again.
    void restore();

private:
    bool wasEnabled_;
    bool restored_ = false;
};

#endif
