#ifndef VARNEL_ENGINE_CLIPBOARDMANAGERLEGACY_H
#define VARNEL_ENGINE_CLIPBOARDMANAGERLEGACY_H

#include "engine/ClipboardManager.h"
#include <QList>
#include <QUrl>
#include <QVariant>
#include <memory>

/// The clipboard manager that goes through Qt's clipboard; its backup keeps what Qt's MIME data
/// can carry: an image, a color, URLs, or HTML and text.
class ClipboardManagerLegacy : public ClipboardManager {
public:
    EType type() const override { return Legacy; }
    void backupClipboard() override;
    void restoreClipboard() override;
    bool hasBackup() const override { return backup_ != nullptr; }
    bool holdsTextPutThere() override;
    QString text() override;
    bool setText(QString const& text, History history = History::Recorded) override;
    QString html() override;

private:
    struct Backup {
        QVariant image;
        QVariant color;
        QList<QUrl> urls;
        QString html;
        QString text;
    };
    std::unique_ptr<Backup> backup_;
    QString textPutThere_; ///< the last text put on the clipboard, to tell whether the user copied since
};

#endif
