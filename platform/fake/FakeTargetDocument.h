#ifndef VARNEL_PLATFORM_FAKE_FAKETARGETDOCUMENT_H
#define VARNEL_PLATFORM_FAKE_FAKETARGETDOCUMENT_H

#include <QString>

namespace platform {

/// The text field of the simulated foreground application of the fake back end: a string with a
/// cursor, edited by the synthetic keys the program sends, so tests can check what a user would see.
class FakeTargetDocument {
public:
    QString text() const { return text_; }
    int cursorPosition() const { return cursor_; }
    void setText(QString const& text);
    void insert(QString const& text);
    void backspace();
    void moveLeft();
    void moveRight();
    void clear() { setText(QString()); }

private:
    QString text_;
    int cursor_ = 0;
};

} // namespace platform

#endif
