/*
 * Declares the literal-text fragment, whose type() reports Text so callers can tell it from the
 * other fragments.
 */
#ifndef VARNEL_ENGINE_TEXTSNIPPETFRAGMENT_H
#define VARNEL_ENGINE_TEXTSNIPPETFRAGMENT_H

#include "engine/SnippetFragment.h"

/// Text inserted into the foreground application, pasted or typed.
class TextSnippetFragment : public SnippetFragment {
public:
    // Takes the string by value and moves it into text_.
    explicit TextSnippetFragment(QString text);
    EType type() const override { return Text; }
    QString toString() const override;
    void render(SnippetPlayer& player) const override;
    QString text() const { return text_; }

private:
    QString text_;
};

#endif
