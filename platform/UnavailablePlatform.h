#ifndef VARNEL_PLATFORM_UNAVAILABLEPLATFORM_H
#define VARNEL_PLATFORM_UNAVAILABLEPLATFORM_H

#include "platform/Platform.h"

namespace platform {

/// Stands in where this session offers no way to watch or synthesise input (no X11 display, or
/// a system without a back end): hooks install but never fire, synthesis and hot keys do nothing,
/// the clipboard is unreachable. The program keeps running as an editor of its combos.
class UnavailablePlatform : public Platform {
public:
    QString name() const override { return QStringLiteral("unavailable"); }
    bool canCaptureInput() const override { return false; }
    bool installKeyboardHook(KeyboardHookHandler) override { return true; }
    void removeKeyboardHook() override { }
    bool installMouseHook(MouseHookHandler) override { return true; }
    void removeMouseHook() override { }
    quint8 keyState(quint32) const override { return 0; }
    quint32 scanCodeForVirtualKey(quint32) const override { return 0; }
    int translateKeyStroke(KeyStroke const&, TranslationRequest, QString& text) override;
    bool usesLegacyTranslation() const override { return false; }
    void sendInput(QVector<SyntheticInput> const&) override { }
    void sleep(int milliseconds) override;
    bool openClipboard() override { return false; }
    void closeClipboard() override { }
    QList<quint32> clipboardFormats() override { return {}; }
    std::optional<QByteArray> clipboardData(quint32) override { return std::nullopt; }
    bool emptyClipboard() override { return false; }
    bool setClipboardData(quint32, QByteArray const&) override { return false; }
    bool isClipboardFormatAvailable(quint32) override { return false; }
    quint32 registerClipboardFormat(QString const&) override { return 0; }
    ForegroundWindowInfo foregroundWindow() override { return {}; }
    void bringWindowToFront(QWindow* window) override;
    bool registerHotKey(int, quint32, quint32) override { return false; }
    void unregisterHotKey(int) override { }
    void setHotKeyHandler(HotKeyHandler) override { }
    void playWavSound(QByteArray const&) override { }
    std::optional<QString> loginStartEntry(QString const&) override { return std::nullopt; }
    bool setLoginStartEntry(QString const&, QString const&) override { return false; }
    bool removeLoginStartEntry(QString const&) override { return false; }
    void showErrorBox(QString const& title, QString const& message) override;
};

} // namespace platform

#endif
