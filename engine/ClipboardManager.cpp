#include "engine/ClipboardManager.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManagerDefault.h"
#include "engine/ClipboardManagerLegacy.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTimer>
#include <memory>

namespace {

std::unique_ptr<ClipboardManager>& currentManager()
{
    static std::unique_ptr<ClipboardManager> manager;
    return manager;
}

std::unique_ptr<ClipboardManager> createManager(ClipboardManager::EType type)
{
    if (type == ClipboardManager::Legacy)
        return std::make_unique<ClipboardManagerLegacy>();
    return std::make_unique<ClipboardManagerDefault>();
}

} // namespace

ClipboardManager::ClipboardManager()
    : restoreTimer_(std::make_unique<QTimer>())
{
    restoreTimer_->setSingleShot(true);
    restoreTimer_->setInterval(kClipboardRestoreDelayMs);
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

void ClipboardManager::restorePendingBackupNow()
{
    if (!isRestorePending())
        return;
    restoreTimer_->stop();
    restoreClipboard();
}

void ClipboardManager::restorePendingBackupOfCurrentManager()
{
    if (std::unique_ptr<ClipboardManager> const& manager = currentManager())
        manager->restorePendingBackupNow();
}

ClipboardManager& ClipboardManager::instance()
{
    setType(PreferencesManager::instance().useLegacyCopyPaste() ? Legacy : Default);
    return *currentManager();
}

void ClipboardManager::setType(EType type)
{
    std::unique_ptr<ClipboardManager>& manager = currentManager();
    if (!manager || manager->type() != type)
        manager = createManager(type);
}

bool ClipboardManager::setHtml(QString const& html)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard)
        return false;
    QTextDocumentFragment const fragment = QTextDocumentFragment::fromHtml(html);
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setHtml(fragment.toHtml());
    mimeData->setText(fragment.toPlainText().remove(QChar::ObjectReplacementCharacter));
    clipboard->setMimeData(mimeData.release());
    return true;
}

QClipboard* ClipboardManager::applicationClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
