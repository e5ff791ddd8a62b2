#ifndef VARNEL_ENGINE_KEYSNIPPETFRAGMENT_H
#define VARNEL_ENGINE_KEYSNIPPETFRAGMENT_H

#include "engine/SnippetFragment.h"
#include <QtGlobal>

/// A named key pressed one or more times, such as Tab or an arrow key.
class KeySnippetFragment : public SnippetFragment {
public:
    KeySnippetFragment(quint16 virtualKey, int repeatCount);
    /// The virtual-key code of a key name of the snippet syntax (any case), 0 for an unknown name.
    static quint16 virtualKeyFromName(QString const& name);

    EType type() const override { return Key; }
    QString toString() const override;
    void render(SnippetPlayer& player) const override;
    quint16 virtualKey() const { return virtualKey_; }
    int repeatCount() const { return repeatCount_; }

private:
    quint16 virtualKey_;
    int repeatCount_;
};

#endif
