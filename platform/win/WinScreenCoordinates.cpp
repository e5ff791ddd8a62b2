/*
 * Maps a physical-pixel rectangle to device-independent pixels. It picks the screen whose scaled
 * extent holds the rectangle's centre, and scales about that screen's top-left corner; with no
 * screens, the rectangle comes back unchanged.
 */
#include "platform/win/WinScreenCoordinates.h"
#include <QPointF>
#include <QRectF>

namespace platform::win {

namespace {

QRectF nativeGeometry(ScreenScale const& screen)
{
    return QRectF(screen.geometry.topLeft(), QSizeF(screen.geometry.size()) * screen.devicePixelRatio);
}

ScreenScale const* screenHolding(QPointF const& nativePoint, QList<ScreenScale> const& screens)
{
    for (ScreenScale const& screen : screens)
        if (nativeGeometry(screen).contains(nativePoint))
            return &screen;
    return screens.isEmpty() ? nullptr : &screens.first();
}

} // namespace

QRect logicalRectFromNative(QRect const& native, QList<ScreenScale> const& screens)
{
    ScreenScale const* const screen = screenHolding(QRectF(native).center(), screens);
    if (!screen || screen->devicePixelRatio <= 0)
        return native;
    QPointF const origin = screen->geometry.topLeft();
    qreal const factor = screen->devicePixelRatio;
    // Example: origin (1920,0), ratio 2, native top-left (2920,100) gives x = 1920 + 1000/2 = 2420
    // and y = 50, while the size is halved.
    QPointF const topLeft = origin + (QPointF(native.topLeft()) - origin) / factor;
    return QRectF(topLeft, QSizeF(native.size()) / factor).toRect();
}

} // namespace platform::win
