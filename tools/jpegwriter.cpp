/*
 * Encodes a QImage as a JPEG with fixed settings through libjpeg. It converts the image to 24-bit
 * RGB and streams its rows to a stdio file, returning any failure as text. Library errors go to
 * onError, which formats the message into the ErrorTrap and longjmps back to the setjmp in
 * writePictureJpeg. There the compressor is destroyed and the file closed.
 */
#include "jpegwriter.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// pub comes first, so the err pointer libjpeg holds, which points at pub, can be cast back to the
// whole ErrorTrap.
struct ErrorTrap {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Never returns: it jumps back to writePictureJpeg, so the library does not carry on after an
// error.
void onError(j_common_ptr cinfo)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// Installs a table whose 64 steps are all 1; the scale of 100 keeps them as given, and with
// baseline forced they stay within 1..255.
void setUnitTable(jpeg_compress_struct& cinfo, int slot)
{
    unsigned int ones[DCTSIZE2];
    for (unsigned int& q : ones)
        q = 1;
    jpeg_add_quant_table(&cinfo, slot, ones, 100, TRUE);
}

} // namespace

QString writePictureJpeg(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        return QStringLiteral("cannot open %1 for writing").arg(path);

    jpeg_compress_struct cinfo{};
    ErrorTrap trap{};
    cinfo.err = jpeg_std_error(&trap.pub);
    trap.pub.error_exit = onError;
    // setjmp returns 0 on the direct call and 1 after onError jumps here.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
        return QString::fromLocal8Bit(trap.message);
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);

    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so it must be set first; every setting below overrides a
    // default.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    setUnitTable(cinfo, 0);
    setUnitTable(cinfo, 1);
    // Luminance at 2 x 2 against chroma at 1 x 1 halves colour resolution both ways, so each MCU
    // covers 16 x 16 pixels.
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    cinfo.comp_info[0].quant_tbl_no = 0;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
        cinfo.comp_info[c].quant_tbl_no = 1;
    }
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 100;
    cinfo.Y_density = 100;
    cinfo.write_Adobe_marker = FALSE;
    cinfo.restart_interval = 0;
    cinfo.optimize_coding = TRUE; // tables fitted to the picture: smaller, still four DHT
    cinfo.dct_method = JDCT_ISLOW;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // A Format_RGB888 row holds 3 bytes per pixel, matching input_components.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered data may only reach the disk on close, so a write failure can show up here alone.
    if (std::fclose(file) != 0)
        return QStringLiteral("cannot finish writing %1").arg(path);
    return {};
}
