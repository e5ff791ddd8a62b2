// Build-time tool: turns the SVG drawings of resources/images into the bitmaps the program embeds
// and installs. Windows icon files hold one PNG per size, which both Windows and Qt's ICO reader
// accept.
//
//   varnel_render_image png <drawing.svg> <out.png> <width> [<height>]
//   varnel_render_image ico <drawing.svg> <out.ico> <size> [<size>...]

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

QImage render(QSvgRenderer& drawing, QSize const& size)
{
    // The image starts fully transparent, so whatever the drawing leaves unpainted stays
    // see-through. The drawing is stretched to cover the whole image.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    return image;
}

QByteArray pngBytes(QImage const& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is kept in memory so that iconFile can both measure each image and embed it.
    image.save(&buffer, "PNG");
    return bytes;
}

bool writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written; a short write counts as a
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// ICONDIR, one ICONDIRENTRY per image, then the PNG data of each image in the same order.
QByteArray iconFile(QList<QByteArray> const& pngs, QList<int> const& sizes)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    // This is the header: a reserved 0, the type 1 for an icon, then the number of images.
    stream << quint16(0) << quint16(1) << quint16(pngs.size());
    // Image data begins after the 6-byte header and one 16-byte entry per image; for three images
    // the first image starts at 6 + 48 = 54.
    quint32 offset = quint32(6 + 16 * pngs.size());
    for (int i = 0; i < pngs.size(); ++i) {
        quint8 const side = sizes[i] >= 256 ? 0 : quint8(sizes[i]); // 0 stands for 256
        // Each entry holds width, height, a colour count of 0, a reserved 0, one plane, 32 bits
        // per pixel, the PNG length and its offset.
        stream << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(pngs[i].size())
               << offset;
        // Each next image starts where this one ends, which matches the order in which the loop
        // below writes them.
        offset += quint32(pngs[i].size());
    }
    for (QByteArray const& png : pngs)
        stream.writeRawData(png.constData(), int(png.size()));
    return bytes;
}

int fail(QString const& message)
{
    QTextStream(stderr) << "varnel_render_image: " << message << '\n';
    return 1;
}

int renderPng(QSvgRenderer& drawing, QStringList const& arguments)
{
    int const width = arguments.value(4).toInt();
    // The height defaults to the width, so a single size gives a square image. A size that is not
    // a number reads as 0 and is rejected.
    int const height = arguments.size() > 5 ? arguments[5].toInt() : width;
    if (width <= 0 || height <= 0)
        return fail(QStringLiteral("invalid size"));
    return writeFile(arguments[3], pngBytes(render(drawing, QSize(width, height))))
        ? 0
        : fail(QStringLiteral("cannot write ") + arguments[3]);
}

int renderIcon(QSvgRenderer& drawing, QStringList const& arguments)
{
    QList<QByteArray> pngs;
    QList<int> sizes;
    for (int i = 4; i < arguments.size(); ++i) {
        int const size = arguments[i].toInt();
        // 256 is the largest side an entry can record.
        if (size <= 0 || size > 256)
            return fail(QStringLiteral("invalid icon size ") + arguments[i]);
        sizes.append(size);
        pngs.append(pngBytes(render(drawing, QSize(size, size))));
    }
    if (pngs.isEmpty())
        return fail(QStringLiteral("no icon size given"));
    return writeFile(arguments[3], iconFile(pngs, sizes)) ? 0 : fail(QStringLiteral("cannot write ") + arguments[3]);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList const arguments = QCoreApplication::arguments();
    // Argument 0 is the program itself, so five entries are the minimum: kind, drawing, output and
    // one size.
    if (arguments.size() < 5)
        return fail(QStringLiteral("usage: png|ico <drawing.svg> <output> <size>..."));
    // The drawing is loaded and checked before the kind is looked at, so a bad file is reported
    // even when the kind is unknown.
    QSvgRenderer drawing(arguments[2]);
    if (!drawing.isValid())
        return fail(QStringLiteral("cannot read ") + arguments[2]);
    if (arguments[1] == QLatin1String("png"))
        return renderPng(drawing, arguments);
    if (arguments[1] == QLatin1String("ico"))
        return renderIcon(drawing, arguments);
    return fail(QStringLiteral("unknown kind ") + arguments[1]);
}
