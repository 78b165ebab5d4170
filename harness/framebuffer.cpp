/*
 * Maps the XWD file that holds the X server's screen read-only and shared, so that pixels can be
 * read as the server draws them, without a request to the server. The constructor reads the
 * big-endian header, insists on a 32-bit little-endian 0xRRGGBB layout, and finds where the rows
 * begin; pixel and grab then index straight into the mapping. The mapping is held until
 * destruction.
 */
#include "harness/framebuffer.h"

#include <X11/X.h>
#include <X11/XWDFile.h>

#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace harness {

namespace {

// The file's header holds big-endian 32-bit fields, in XWDFileHeader's order.
std::uint32_t headerField(const unsigned char* file, std::size_t index)
{
    // Bytes 00 00 01 90 give 0x190, that is 400.
    const unsigned char* p = file + 4 * index;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

constexpr std::size_t fieldIndex(std::size_t offset)
{
    // Every XWDFileHeader field is 32 bits wide, so a byte offset divided by 4 is the field's
    // index.
    return offset / 4;
}

} // namespace

Framebuffer::Framebuffer(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the screen file " + path);
    struct stat info {};
    // A file shorter than the header, or a failed fstat, leaves nothing mapped, and the check
    // below throws.
    if (fstat(fd, &info) == 0 && info.st_size >= sz_XWDheader) {
        size_ = static_cast<std::size_t>(info.st_size);
        map_ = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
    }
    // The mapping stays valid once the descriptor is closed.
    close(fd);
    if (map_ == nullptr || map_ == MAP_FAILED)
        throw std::runtime_error("cannot map the screen file " + path);
    const auto* file = static_cast<const unsigned char*>(map_);
    const auto field = [file](std::size_t offset) { return headerField(file, fieldIndex(offset)); };
    width_ = static_cast<int>(field(offsetof(XWDFileHeader, pixmap_width)));
    height_ = static_cast<int>(field(offsetof(XWDFileHeader, pixmap_height)));
    bytesPerLine_ = field(offsetof(XWDFileHeader, bytes_per_line));
    // The pixels follow the header, which includes the window name, and ncolors colour entries of
    // sz_XWDColor bytes each; the test below also requires the last row to end inside the file.
    const std::size_t start =
        field(offsetof(XWDFileHeader, header_size)) + field(offsetof(XWDFileHeader, ncolors)) * sz_XWDColor;
    // A 24-bit screen of a little-endian host, 32 bits a pixel: 0xRRGGBB.
    if (field(offsetof(XWDFileHeader, bits_per_pixel)) != 32 ||
        field(offsetof(XWDFileHeader, red_mask)) != 0xff0000 ||
        field(offsetof(XWDFileHeader, byte_order)) != LSBFirst ||
        start + bytesPerLine_ * static_cast<std::size_t>(height_) > size_) {
        // Unmapped here: a constructor that throws gets no destructor call.
        munmap(map_, size_);
        throw std::runtime_error("the screen file " + path + " is not a 32-bit TrueColor screen");
    }
    pixels_ = file + start;
}

Framebuffer::~Framebuffer()
{
    munmap(map_, size_);
}

std::uint32_t Framebuffer::pixel(int x, int y) const
{
    std::uint32_t value = 0;
    // memcpy reads a possibly unaligned pixel; the host order matches the LSBFirst the constructor
    // required, and the mask drops the top byte. x and y must lie within the screen, since nothing
    // here checks them.
    std::memcpy(&value,
                pixels_ + static_cast<std::size_t>(y) * bytesPerLine_ + 4 * static_cast<std::size_t>(x), 4);
    return value & 0xffffffU;
}

Screenshot Framebuffer::grab(int x, int y, int width, int height) const
{
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    // Row-major: the pixel at column c of row r goes to r * width + c.
    shot.pixels.resize(static_cast<std::size_t>(width * height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            shot.pixels[static_cast<std::size_t>(row * width + column)] = pixel(x + column, y + row);
    return shot;
}

} // namespace harness
