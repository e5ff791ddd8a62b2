#ifndef VARNEL_TOLVU_GLOBALSHORTCUT_H
#define VARNEL_TOLVU_GLOBALSHORTCUT_H

#include <QObject>

namespace tolvu {

/// One system-wide hot key, registered with the platform from construction to destruction. The
/// platform reports a hot key once per press, however long it is held.
class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    /// `modifiers`: 1 Alt, 2 Control, 4 Shift, 8 Windows. Throws tolvu::Exception when no id is
    /// left or the system refuses the key (another program holds it, say).
    GlobalShortcut(int modifiers, int virtualKey, QObject* parent = nullptr);
    ~GlobalShortcut() override;

    int id() const { return id_; }

signals:
    void triggered();

private:
    static int newId();

    int id_;
};

} // namespace tolvu

#endif
