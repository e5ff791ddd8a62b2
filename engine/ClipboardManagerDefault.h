#ifndef VARNEL_ENGINE_CLIPBOARDMANAGERDEFAULT_H
#define VARNEL_ENGINE_CLIPBOARDMANAGERDEFAULT_H

#include "engine/ClipboardManager.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

/// The clipboard manager that saves and restores every clipboard format byte for byte, through
/// the platform's raw clipboard.
class ClipboardManagerDefault : public ClipboardManager {
public:
    struct ClipBoardFormatData {
        quint32 format = 0;
        QByteArray data;
    };
    using SpClipBoardFormatData = std::shared_ptr<ClipBoardFormatData>;

    EType type() const override { return Default; }
    void backupClipboard() override;
    void restoreClipboard() override;
    bool hasBackup() const override { return !backup_.isEmpty(); }
    bool holdsTextPutThere() override;
    QString text() override;
    bool setText(QString const& text, History history = History::Recorded) override;
    QString html() override;

private:
    QList<SpClipBoardFormatData> backup_;
    QString textPutThere_; ///< the last text put on the clipboard, to tell whether the user copied since
};

#endif
