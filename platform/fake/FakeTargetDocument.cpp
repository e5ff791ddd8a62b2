/*
 * Edits a string at a cursor counted in UTF-16 units, as a foreground text field would. setText
 * leaves the cursor at the end, and the cursor moves never split a surrogate pair.
 */
#include "platform/fake/FakeTargetDocument.h"

namespace platform {

void FakeTargetDocument::setText(QString const& text)
{
    text_ = text;
    cursor_ = int(text_.size());
}

void FakeTargetDocument::insert(QString const& text)
{
    text_.insert(cursor_, text);
    cursor_ += int(text.size());
}

void FakeTargetDocument::backspace()
{
    if (cursor_ == 0)
        return;
    // Like a real editor, one Backspace removes a whole surrogate pair.
    int const end = cursor_;
    moveLeft();
    text_.remove(cursor_, end - cursor_);
}

void FakeTargetDocument::moveLeft()
{
    if (cursor_ > 0)
        cursor_ -= (cursor_ >= 2 && text_.at(cursor_ - 1).isLowSurrogate() && text_.at(cursor_ - 2).isHighSurrogate()) ? 2 : 1;
}

void FakeTargetDocument::moveRight()
{
    if (cursor_ < text_.size())
        cursor_ += (cursor_ + 1 < text_.size() && text_.at(cursor_).isHighSurrogate() && text_.at(cursor_ + 1).isLowSurrogate()) ? 2 : 1;
}

} // namespace platform
