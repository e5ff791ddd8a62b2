#ifndef VARNEL_PLATFORM_WIN_WINSCREENCOORDINATES_H
#define VARNEL_PLATFORM_WIN_WINSCREENCOORDINATES_H

#include <QList>
#include <QRect>

namespace platform::win {

/// One screen as Qt shows it: its geometry in device-independent pixels and its scale factor.
struct ScreenScale {
    QRect geometry;
    qreal devicePixelRatio = 1.0;
};

/// A rectangle of the system (GetWindowRect: physical pixels) in Qt's device-independent pixels.
/// Qt keeps each screen's top-left corner and scales from there, so the screen that holds the
/// rectangle's centre decides; with none, the first screen (the primary one) does.
QRect logicalRectFromNative(QRect const& native, QList<ScreenScale> const& screens);

} // namespace platform::win

#endif
