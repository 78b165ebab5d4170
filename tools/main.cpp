// korvan-pictures: makes the program's pictures. tools/make-pictures runs it.
//
//   korvan-pictures sections DIR [--png]  section views 1-20 as DIR/01.jpg ... DIR/20.jpg
//                                         (and DIR/01.png ... with --png, to look at)
//   korvan-pictures encode IN.png OUT.jpg a rendered overview, stored like the rest
//   korvan-pictures geometry OUT.inc      the engine's dimensions for the overview scene

#include "engine_geometry.h"
#include "jpegwriter.h"
#include "povinclude.h"
#include "sectionview.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <fstream>

namespace {

// Returns 1 so callers can return its result straight out of main as the exit status.
int fail(const QString& message)
{
    std::fprintf(stderr, "korvan-pictures: %s\n", qPrintable(message));
    return 1;
}

int usage()
{
    return fail(QStringLiteral("usage: korvan-pictures sections DIR [--png] | encode IN.png OUT.jpg | "
                               "geometry OUT.inc"));
}

// Stops at the first failure; pictures already written stay on disk.
int writeSections(const QString& dir, bool png)
{
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot make %1").arg(dir));
    for (int picture = 1; picture <= engine::sectionViews; ++picture) {
        const QImage image = renderSectionView(engine::crankAngle(picture));
        // Zero-padded to two digits: picture 7 becomes DIR/07, giving 07.jpg and 07.png.
        const QString base = QDir(dir).filePath(QStringLiteral("%1").arg(picture, 2, 10, QLatin1Char('0')));
        if (const QString error = writePictureJpeg(image, base + QStringLiteral(".jpg")); !error.isEmpty())
            return fail(error);
        if (png && !image.save(base + QStringLiteral(".png")))
            return fail(QStringLiteral("cannot write %1.png").arg(base));
    }
    return 0;
}

int encode(const QString& in, const QString& out)
{
    QImage image(in);
    if (image.isNull())
        return fail(QStringLiteral("cannot read %1").arg(in));
    if (image.width() != engine::pictureWidth || image.height() != engine::pictureHeight)
        return fail(
            QStringLiteral("%1 is %2 x %3, not 400 x 700").arg(in).arg(image.width()).arg(image.height()));
    // Whatever transparency the renderer left is white ground.
    QImage opaque(image.size(), QImage::Format_RGB32);
    // Painting over white with the default composition blends partly transparent pixels into
    // white. A plain format conversion would drop alpha instead.
    opaque.fill(Qt::white);
    {
        // The painter's scope closes before the image is encoded, so painting has ended.
        QPainter p(&opaque);
        p.drawImage(0, 0, image);
    }
    const QString error = writePictureJpeg(opaque, out);
    return error.isEmpty() ? 0 : fail(error);
}

int geometry(const QString& out)
{
    std::ofstream file(out.toLocal8Bit().constData(), std::ios::binary);
    file << povGeometryInclude();
    // Closing first flushes the stream, so a write that fails on flush is caught by the state
    // test.
    file.close();
    return file ? 0 : fail(QStringLiteral("cannot write %1").arg(out));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString first = QString::fromLocal8Bit(argv[2]);
    // sections accepts an optional third argument; anything other than --png there leaves the PNG
    // copies off.
    if (command == QLatin1String("sections") && argc <= 4)
        return writeSections(first, argc == 4 && QString::fromLocal8Bit(argv[3]) == QLatin1String("--png"));
    if (command == QLatin1String("encode") && argc == 4)
        return encode(first, QString::fromLocal8Bit(argv[3]));
    if (command == QLatin1String("geometry") && argc == 3)
        return geometry(first);
    return usage();
}
