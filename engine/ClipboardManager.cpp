/*
 * Implements the delayed restore and the HTML writing shared by every clipboard manager. A
 * single-shot timer owned by the manager calls the derived class's restoreClipboard() once the
 * wait runs out. holdPendingRestore() and restorePendingBackupNow() stop that timer, so one
 * scheduled restore fires at most once.
 */
#include "engine/ClipboardManager.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTimer>

ClipboardManager::ClipboardManager()
    : restoreTimer_(std::make_unique<QTimer>())
{
    restoreTimer_->setSingleShot(true);
    restoreTimer_->setInterval(kClipboardRestoreDelayMs);
    // The lambda captures this. The timer belongs to the manager and is destroyed with it, so the
    // connection ends with the manager.
    QObject::connect(restoreTimer_.get(), &QTimer::timeout, [this] { restoreClipboard(); });
}

ClipboardManager::~ClipboardManager() = default;

void ClipboardManager::scheduleRestore()
{
    restoreTimer_->start();
}

bool ClipboardManager::isRestorePending() const
{
    return restoreTimer_->isActive();
}

bool ClipboardManager::holdPendingRestore()
{
    // Read before stopping, because stop() makes isActive() false.
    bool const pending = isRestorePending();
    restoreTimer_->stop();
    return pending;
}

void ClipboardManager::restorePendingBackupNow()
{
    if (!isRestorePending())
        return;
    restoreTimer_->stop();
    restoreClipboard();
}

bool ClipboardManager::setHtml(QString const& html)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard)
        return false;
    QTextDocumentFragment const fragment = QTextDocumentFragment::fromHtml(html);
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setHtml(fragment.toHtml());
    // The plain text comes from the same parsed fragment, without the object replacement
    // characters that stand for embedded objects such as images.
    mimeData->setText(fragment.toPlainText().remove(QChar::ObjectReplacementCharacter));
    // release() hands ownership of the MIME data to the clipboard.
    clipboard->setMimeData(mimeData.release());
    return true;
}

QClipboard* ClipboardManager::applicationClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
