/*
 * These are helpers for the picture tests. They locate numbered assets, read a file's raw bytes,
 * split a JPEG stream into marker segments, and list markers found inside the scan data.
 * decodePicture turns a file into an RGB QImage through libjpeg, catching libjpeg errors with
 * setjmp and longjmp. The small predicates classify a pixel by fixed channel bounds.
 */
#include "picturefile.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

QString assetPath(int picture)
{
    // The number is zero-padded to two digits: picture 7 gives "07.jpg".
    return QStringLiteral(KORVAN_ASSETS_DIR "/%1.jpg").arg(picture, 2, 10, QLatin1Char('0'));
}

std::vector<std::uint8_t> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

namespace {

std::size_t scanEnd(const std::vector<std::uint8_t>& bytes, std::size_t from)
{
    // A 0xFF followed by a stuffed 0x00 or a restart marker 0xD0 to 0xD7 belongs to the scan data.
    // The first other marker ends the scan, and if none is found the scan runs to the end of the
    // file.
    for (std::size_t i = from; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] != 0x00 && !(bytes[i + 1] >= 0xD0 && bytes[i + 1] <= 0xD7))
            return i;
    return bytes.size();
}

} // namespace

std::vector<Segment> readSegments(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Segment> segments;
    std::size_t i = 0;
    while (i + 1 < bytes.size() && bytes[i] == 0xFF) {
        const int marker = bytes[i + 1];
        // SOI and EOI have no length field.
        if (marker == 0xD8 || marker == 0xD9) {
            segments.push_back({marker, {}});
            if (marker == 0xD9)
                break;
            i += 2;
            continue;
        }
        if (i + 3 >= bytes.size())
            break;
        // The length is big-endian and counts its own two bytes. For example, 0x00 0x10 gives 16,
        // so the body is the 14 bytes from i + 4.
        const std::size_t length = std::size_t(bytes[i + 2]) << 8 | bytes[i + 3];
        if (length < 2 || i + 2 + length > bytes.size())
            break;
        segments.push_back({marker, {bytes.begin() + long(i + 4), bytes.begin() + long(i + 2 + length)}});
        i += 2 + length;
        // This skips the scan data so the loop resumes at the next marker.
        if (marker == 0xDA)
            i = scanEnd(bytes, i);
    }
    return segments;
}

std::vector<int> markersInsideScan(const std::vector<std::uint8_t>& bytes)
{
    std::vector<int> found;
    std::size_t i = 0;
    while (i + 3 < bytes.size() && !(bytes[i] == 0xFF && bytes[i + 1] == 0xDA))
        ++i;
    if (i + 3 >= bytes.size())
        return found;
    i += 2 + (std::size_t(bytes[i + 2]) << 8 | bytes[i + 3]);
    for (; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != 0xFF)
            continue;
        // An EOI in the last two bytes closes the stream and is not reported. A stuffed 0xFF 0x00
        // is skipped, and ++i steps over each marker's second byte.
        if (bytes[i + 1] == 0xD9 && i + 2 == bytes.size())
            break;
        if (bytes[i + 1] != 0x00)
            found.push_back(bytes[i + 1]);
        ++i;
    }
    return found;
}

namespace {

// pub comes first, so the pointer libjpeg holds in cinfo.err also addresses the whole ErrorTrap.
struct ErrorTrap {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

} // namespace

Decoded decodePicture(const QString& path, bool smoothColour)
{
    std::vector<std::uint8_t> bytes = readBytes(path);
    Decoded out;
    if (bytes.empty())
        return out;
    jpeg_decompress_struct cinfo{};
    ErrorTrap trap{};
    cinfo.err = jpeg_std_error(&trap.pub);
    trap.pub.error_exit = onError;
    // A libjpeg error jumps back here, so the object is destroyed and an empty Decoded is
    // returned.
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded{};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.components = cinfo.num_components;
    cinfo.out_color_space = JCS_RGB;
    cinfo.do_fancy_upsampling = smoothColour ? TRUE : FALSE;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    // Format_RGB888 has three bytes per pixel like JCS_RGB rows, so libjpeg writes each scanline
    // straight into the image.
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.image = image;
    return out;
}

Rgb pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

int luma(Rgb c)
{
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}
bool isWhite(Rgb c)
{
    return c.r >= 250 && c.g >= 250 && c.b >= 250;
}
bool isPiston(Rgb c)
{
    return c.b > 100 && c.r < 70 && c.g < 70;
}
bool isRod(Rgb c)
{
    return c.r > 170 && c.g < 80 && c.b < 80;
}
bool isOchre(Rgb c)
{
    return c.r > 120 && c.r < 215 && c.g > 80 && c.g < 165 && c.b < 60;
}
bool isPortOpening(Rgb c)
{
    return c.r < 50 && c.g > 55 && c.g < 150 && c.b > 55 && c.b < 150;
}
bool isCyan(Rgb c)
{
    return c.r < 60 && c.g > 150 && c.b > 150;
}
bool isCutFace(Rgb c)
{
    return c.r > 200 && c.g < 60 && c.b > 200;
}
