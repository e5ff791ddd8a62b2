#ifndef VARNEL_ENGINE_DELAYSNIPPETFRAGMENT_H
#define VARNEL_ENGINE_DELAYSNIPPETFRAGMENT_H

#include "engine/SnippetFragment.h"

/// A pause in the playback, for applications that need time to react to what came before.
class DelaySnippetFragment : public SnippetFragment {
public:
    explicit DelaySnippetFragment(int delayMs);
    EType type() const override { return Delay; }
    QString toString() const override;
    void render(SnippetPlayer& player) const override;
    int delayMs() const { return delayMs_; }

private:
    int delayMs_;
};

#endif
