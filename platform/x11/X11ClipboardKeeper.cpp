#include "platform/x11/X11ClipboardKeeper.h"
#include "platform/PlatformLog.h"
#include "platform/x11/X11Display.h"
#include <QClipboard>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <X11/Xlib.h>
#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

/// Marks the content's layout, so that a keeper of another version refuses it instead of
/// misreading it.
quint32 const contentMagic = 0x56434B31;
int const kTakeOverWaitMs = 500;
int const kTakeOverPollMs = 10;

/// Closes every descriptor from `first` on, so that the keeper holds none of this program's
/// files (the single-instance lock above all). Only calls that are safe after fork().
void closeDescriptorsFrom(int first, long limit)
{
#if defined(SYS_close_range)
    if (syscall(SYS_close_range, static_cast<unsigned>(first), ~0U, 0U) == 0)
        return;
#endif
    for (long fd = first; fd < limit; ++fd)
        close(static_cast<int>(fd));
}

bool writeAll(int fd, QByteArray const& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        ssize_t const result = send(fd, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += result;
    }
    return true;
}

} // namespace

bool X11ClipboardKeeper::handOver(X11Display const& display)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard() || clipboardManagerRuns(display))
        return false;
    QMimeData const* content = clipboard->mimeData(QClipboard::Clipboard);
    if (!content || content->formats().isEmpty())
        return false;
    Atom const clipboardAtom = XInternAtom(display.get(), "CLIPBOARD", False);
    Window const ownWindow = XGetSelectionOwner(display.get(), clipboardAtom);
    if (!startKeeper(serialized(*content))) {
        platformWarning(QStringLiteral("The clipboard content could not be kept after the exit: the process that "
                                       "would keep it did not start."));
        return false;
    }
    // A paste in the moment between this program's end and the keeper's start would find nothing:
    // the exit waits a little for the keeper to take the clipboard.
    for (int waited = 0; waited < kTakeOverWaitMs; waited += kTakeOverPollMs) {
        if (XGetSelectionOwner(display.get(), clipboardAtom) != ownWindow)
            break;
        usleep(kTakeOverPollMs * 1000);
    }
    return true;
}

bool X11ClipboardKeeper::clipboardManagerRuns(X11Display const& display)
{
    Atom const manager = XInternAtom(display.get(), "CLIPBOARD_MANAGER", False);
    return XGetSelectionOwner(display.get(), manager) != None;
}

QByteArray X11ClipboardKeeper::serialized(QMimeData const& content)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    QStringList const formats = content.formats();
    stream << contentMagic << quint32(formats.size());
    for (QString const& format : formats)
        stream << format << content.data(format);
    return bytes;
}

bool X11ClipboardKeeper::deserialize(QByteArray const& bytes, QMimeData& content)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 count = 0;
    stream >> magic >> count;
    if (magic != contentMagic || count == 0)
        return false;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString format;
        QByteArray data;
        stream >> format >> data;
        content.setData(format, data);
    }
    return stream.status() == QDataStream::Ok;
}

bool X11ClipboardKeeper::startKeeper(QByteArray const& bytes)
{
    // Everything the child needs is prepared before fork(): after it, only async-signal-safe calls.
    QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray option(kOption);
    char* const arguments[] = { program.data(), option.data(), nullptr };
    long const descriptorLimit = qBound(256L, sysconf(_SC_OPEN_MAX), 65536L);
    int channel[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return false;
    pid_t const child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        // The keeper is the grandchild: not this program's child (no zombie, no wait), and in a
        // session of its own, so that closing the terminal Varnel was started from does not end it.
        if (fork() != 0)
            _exit(0);
        setsid();
        dup2(channel[0], STDIN_FILENO);
        closeDescriptorsFrom(STDERR_FILENO + 1, descriptorLimit);
        execv(program.constData(), arguments);
        _exit(127);
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // Fails (EPIPE, no signal) when the keeper could not start and its end of the socket closed.
    bool const written = writeAll(channel[1], bytes);
    close(channel[1]);
    return written;
}

QByteArray X11ClipboardKeeper::readStandardInput()
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        ssize_t const result = read(STDIN_FILENO, buffer, sizeof buffer);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            break;
        bytes.append(buffer, qsizetype(result));
    }
    close(STDIN_FILENO);
    return bytes;
}

int X11ClipboardKeeper::serve(int argc, char* argv[])
{
    auto content = std::make_unique<QMimeData>();
    if (!deserialize(readStandardInput(), *content))
        return 1;
    if (chdir("/") != 0)
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(content.release(), QClipboard::Clipboard);
    if (!clipboard->ownsClipboard())
        return 1;
    // Another program took the clipboard: the content is no longer the clipboard's. When the X
    // display closes, Qt ends the process.
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return app.exec();
}

} // namespace platform
