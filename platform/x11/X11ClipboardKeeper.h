#ifndef VARNEL_PLATFORM_X11_X11CLIPBOARDKEEPER_H
#define VARNEL_PLATFORM_X11_X11CLIPBOARDKEEPER_H

#include <QByteArray>

class QMimeData;

namespace platform {

class X11Display;

/// Keeps the clipboard content this program owns on the clipboard after it ends, when no clipboard
/// manager takes it over (with one, Qt hands it over at exit). On X11 the owner serves every paste
/// itself, so the content would go with the program. The keeper is this executable started again
/// with a hidden option: it gets the content through a socket on its standard input (never on a
/// command line or in a file), owns the clipboard, and serves it until another program takes the
/// clipboard or the X display closes. Like a clipboard manager, it has no time limit: the person
/// may paste what they copied hours later. Nothing is handed over after a crash.
class X11ClipboardKeeper {
public:
    static constexpr char const* kOption = "--keep-clipboard";

    /// In the ending program; true when a keeper was started with the content. False when this
    /// program does not own the clipboard, a clipboard manager runs, or the keeper could not start.
    static bool handOver(X11Display const& display);
    /// The keeper process: reads the content, serves it, ends when it has lost the clipboard.
    static int serve(int argc, char* argv[]);

private:
    static bool clipboardManagerRuns(X11Display const& display);
    static QByteArray serialized(QMimeData const& content);
    static bool deserialize(QByteArray const& bytes, QMimeData& content);
    /// Starts the keeper detached from this process and its terminal, and writes `bytes` to it.
    static bool startKeeper(QByteArray const& bytes);
    static QByteArray readStandardInput();
};

} // namespace platform

#endif
