// Holds one system-wide hot key until it is killed, as another program would, so that a test can
// check that the same key cannot be registered twice. Arguments: modifier mask, virtual key.
#include "platform/NativePlatform.h"
#include "platform/Platform.h"
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    std::unique_ptr<platform::Platform> backEnd = platform::createNativePlatform();
    if (backEnd->name() != QLatin1String("x11"))
        return 3;
    if (!backEnd->registerHotKey(1, QByteArray(argv[1]).toUInt(), QByteArray(argv[2]).toUInt(nullptr, 0)))
        return 4;
    std::printf("registered\n");
    std::fflush(stdout);
    return app.exec();
}
