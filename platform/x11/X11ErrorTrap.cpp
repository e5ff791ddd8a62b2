/*
 * Installs an Xlib error handler, which is process-wide, for each trap and keeps a stack of traps
 * through outer_. The handler gives each error to the innermost trap, which counts it or warns at
 * once. The destructor restores the outer trap and handler, so traps must end in the reverse order
 * of their start.
 */
#include "platform/x11/X11ErrorTrap.h"
#include "platform/PlatformLog.h"
#include <X11/Xlib.h>

namespace platform {

namespace {
X11ErrorTrap* innermostTrap = nullptr;

int recordXError(Display* display, XErrorEvent* error)
{
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    QString const description = QStringLiteral("%1 (request %2.%3, resource 0x%4)")
                                    .arg(QString::fromLocal8Bit(text))
                                    .arg(error->request_code)
                                    .arg(error->minor_code)
                                    .arg(error->resourceid, 0, 16);
    // With no trap alive the error is only warned about; the handler returns normally, so Xlib
    // carries on.
    if (innermostTrap)
        innermostTrap->record(error->error_code, description);
    else
        platformWarning(QStringLiteral("X error: %1").arg(description));
    return 0;
}
} // namespace

X11ErrorTrap::X11ErrorTrap(_XDisplay* display, QString context, Mode mode)
    : display_(display)
    , context_(std::move(context))
    , mode_(mode)
    , outer_(innermostTrap)
{
    // Syncing first sends errors of requests made before the trap to the handler that was current
    // then.
    XSync(display_, False);
    previousHandler_ = reinterpret_cast<AnyHandler>(XSetErrorHandler(recordXError));
    innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Sync before restoring, so that errors of this trap's requests still reach it.
    XSync(display_, False);
    if (errorCount_ > 0)
        platformWarning(QStringLiteral("X error while %1: %2").arg(context_, lastDescription_));
    innermostTrap = outer_;
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previousHandler_));
}

bool X11ErrorTrap::failed()
{
    XSync(display_, False);
    bool const hadErrors = errorCount_ > 0;
    errorCount_ = 0;
    return hadErrors;
}

void X11ErrorTrap::record(int errorCode, QString const& description)
{
    if (mode_ == Mode::Report) {
        platformWarning(QStringLiteral("X error while %1: %2").arg(context_, description));
        return;
    }
    ++errorCount_;
    lastErrorCode_ = errorCode;
    lastDescription_ = description;
}

} // namespace platform
