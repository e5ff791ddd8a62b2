/*
 * Keeps and restores the clipboard through Qt's QClipboard and QMimeData. backupClipboard() saves
 * one kind of content, chosen in a fixed order: image, then color, then URLs, else HTML and text
 * together. restoreClipboard() writes that same kind back in the same order, but only while the
 * clipboard still holds the text setText() last put there, and it forgets the backup either way.
 * Without a GUI application object, applicationClipboard() is null, and every call then does
 * nothing or returns false or an empty string.
 */
#include "engine/ClipboardManagerLegacy.h"
#include "platform/Platform.h"
#include <QClipboard>
#include <QMimeData>

namespace {

QMimeData const* clipboardMimeData(QClipboard* clipboard)
{
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

} // namespace

void ClipboardManagerLegacy::backupClipboard()
{
    // The old backup is dropped first, so an empty or unsupported clipboard leaves no backup
    // rather than a stale one.
    backup_.reset();
    QMimeData const* mimeData = clipboardMimeData(applicationClipboard());
    if (!mimeData
        || !(mimeData->hasUrls() || mimeData->hasImage() || mimeData->hasColor() || mimeData->hasHtml()
            || mimeData->hasText()))
        return;
    auto backup = std::make_unique<Backup>();
    // Only the first kind found is kept. A clipboard holding both an image and text, for example,
    // gets back only the image.
    if (mimeData->hasImage()) {
        backup->image = mimeData->imageData();
    } else if (mimeData->hasColor()) {
        backup->color = mimeData->colorData();
    } else if (mimeData->hasUrls()) {
        backup->urls = mimeData->urls();
    } else {
        if (mimeData->hasHtml())
            backup->html = mimeData->html();
        if (mimeData->hasText())
            backup->text = mimeData->text();
    }
    backup_ = std::move(backup);
}

void ClipboardManagerLegacy::restoreClipboard()
{
    QClipboard* clipboard = applicationClipboard();
    // With no backup there is nothing to put back, and the clipboard is left as it is.
    if (!backup_ || !clipboard)
        return;
    // Whatever the user copied since the paste is newer than the backup: it stays.
    if (!holdsTextPutThere()) {
        backup_.reset();
        return;
    }
    auto mimeData = std::make_unique<QMimeData>();
    // The same order as backupClipboard(), so exactly the one kind that was saved is written back.
    if (backup_->image.isValid()) {
        mimeData->setImageData(backup_->image);
    } else if (backup_->color.isValid()) {
        mimeData->setColorData(backup_->color);
    } else if (!backup_->urls.isEmpty()) {
        mimeData->setUrls(backup_->urls);
    } else {
        if (!backup_->html.isEmpty())
            mimeData->setHtml(backup_->html);
        if (!backup_->text.isEmpty())
            mimeData->setText(backup_->text);
    }
    // release() hands ownership of the new MIME data to the clipboard.
    clipboard->setMimeData(mimeData.release(), QClipboard::Clipboard);
    backup_.reset();
}

bool ClipboardManagerLegacy::holdsTextPutThere()
{
    // Before any setText(), textPutThere_ is empty, so a restore then goes ahead only when the
    // clipboard holds no text.
    return text() == textPutThere_;
}

QString ClipboardManagerLegacy::text()
{
    QClipboard* clipboard = applicationClipboard();
    return clipboardMimeData(clipboard) ? clipboard->text(QClipboard::Clipboard) : QString();
}

bool ClipboardManagerLegacy::setText(QString const& text, History history)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard)
        return false;
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setText(text);
    // The privacy marks are added as extra MIME formats beside the text, so the text itself is
    // unchanged.
    if (history == History::Excluded)
        for (platform::ClipboardPrivacyMark const& mark : platform::thePlatform().clipboardPrivacyMarks())
            mimeData->setData(mark.mimeType, mark.data);
    clipboard->setMimeData(mimeData.release(), QClipboard::Clipboard);
    // Remembered for holdsTextPutThere(), which decides whether a later restore may overwrite the
    // clipboard.
    textPutThere_ = text;
    return true;
}

QString ClipboardManagerLegacy::html()
{
    QClipboard* clipboard = applicationClipboard();
    QMimeData const* mimeData = clipboardMimeData(clipboard);
    if (mimeData && mimeData->hasHtml())
        return mimeData->html();
    // Without HTML on the clipboard, its plain text is returned in place of HTML.
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}
