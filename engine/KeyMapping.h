// LOCAL STUB - never commit
#ifndef VARNEL_ENGINE_KEYMAPPING_H
#define VARNEL_ENGINE_KEYMAPPING_H
#include <QtGlobal>
#include <Qt>
class KeyMapping {
public:
    static KeyMapping& instance() { static KeyMapping k; return k; }
    // Digits map to a consecutive block from 0x60, so Qt::Key_3 gives 0x63; letters keep their Qt
    // key value; any other key gives 0.
    quint32 virtualKeyFromQtKey(int key) const {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return quint32(key);
        return 0;
    }
};
#endif
