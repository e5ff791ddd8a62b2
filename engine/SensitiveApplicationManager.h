#ifndef VARNEL_ENGINE_SENSITIVEAPPLICATIONMANAGER_H
#define VARNEL_ENGINE_SENSITIVEAPPLICATIONMANAGER_H

#include "engine/ApplicationPatternList.h"
#include "tolvu/Singleton.h"
#include <QCoreApplication>

/// The applications that do not accept pasting with Ctrl+V, listed by the user: text for them is
/// typed key by key instead. Loaded from its file on first use, and again after resetForTesting().
class SensitiveApplicationManager : public tolvu::Singleton<SensitiveApplicationManager> {
    Q_DECLARE_TR_FUNCTIONS(SensitiveApplicationManager)
    friend class tolvu::Singleton<SensitiveApplicationManager>;

public:
    bool isSensitiveApplication(QString const& exeName) const { return list_.matches(exeName); }
    QStringList applications() const { return list_.patterns(); }
    ApplicationPatternList& list() { return list_; }

private:
    SensitiveApplicationManager();

    ApplicationPatternList list_;
};

#endif
