#ifndef VARNEL_TOLVU_SINGLEINSTANCEAPPLICATION_H
#define VARNEL_TOLVU_SINGLEINSTANCEAPPLICATION_H

#include <QObject>
#include <QSharedMemory>
#include <QTimer>

namespace tolvu {

/// Tells whether this process is the first one to run under a key, and lets later processes
/// announce themselves to the first one. The processes share a 4-byte segment holding one
/// 32-bit launch flag (1 = another instance was launched) that the first instance polls.
class SingleInstanceApplication : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceApplication(QString const& key, QObject* parent = nullptr);
    ~SingleInstanceApplication() override;

    bool isFirstInstance() const { return isFirstInstance_; }
    /// False when the segment could be neither attached nor written.
    bool isValid() const { return isValid_; }

signals:
    void anotherInstanceWasLaunched();

private slots:
    void onTimer();

private:
    void releaseStaleSegment(QString const& key);
    void startAsFirstInstance();
    void announceToFirstInstance();
    bool writeFlag(qint32 value);

    // Declared before the timer, so the timer goes first on destruction.
    QSharedMemory sharedMemory_;
    QTimer timer_;
    bool isFirstInstance_ = false;
    bool isValid_ = true;
};

} // namespace tolvu

#endif
