#include "viewer/picturedecoding.h"

#include <QResource>
#include <QString>

#include <turbojpeg.h>

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <system_error>

namespace viewer {

namespace {

// Every picture of the set is 400 x 700.
constexpr int width = 400;
constexpr int height = 700;
constexpr int bytesPerLine = width * 4;
constexpr std::size_t pictureBytes = std::size_t{bytesPerLine} * height;
constexpr std::size_t blockBytes = pictureBytes * Image1::count;

// TurboJPEG's BGRX is Format_RGB32's byte order only on a little-endian
// machine.
static_assert(std::endian::native == std::endian::little);

// Memory for all 21 pictures in one block. Fresh memory costs a page fault
// at the first touch of every page, and on virtual machines a fault is dear:
// in 4 KiB pages the pictures would take some 5,700 of them, which cost more
// than the decoding. So the block asks for 2 MiB pages wherever it covers
// one whole; it is only a hint, and where the kernel does not take it the
// pictures fault in page by page as any memory does. aligned_alloc takes
// only a whole number of its alignment, so the block ends on a huge page's
// end too; the part past the pictures is never touched.
std::shared_ptr<unsigned char> pictureBlock()
{
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    constexpr std::size_t allocated = (blockBytes + hugePage - 1) / hugePage * hugePage;
    auto* block = static_cast<unsigned char*>(std::aligned_alloc(hugePage, allocated));
    if (block == nullptr)
        throw std::bad_alloc();
    madvise(block, blockBytes / hugePage * hugePage, MADV_HUGEPAGE);
    return {block, std::free};
}

// The worker threads: two beside the window's thread, or one where only two
// cores run everything.
int workerCount()
{
    return std::thread::hardware_concurrency() > 2 ? 2 : 1;
}

} // namespace

PictureDecoding::PictureDecoding()
{
    const std::shared_ptr<unsigned char> block = pictureBlock();
    pixels = block.get();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Each picture keeps the block alive as long as a holder keeps it.
        pictures[i] = QImage(
            pixels + i * pictureBytes, width, height, bytesPerLine, QImage::Format_RGB32,
            [](void* owner) { delete static_cast<std::shared_ptr<unsigned char>*>(owner); },
            new std::shared_ptr<unsigned char>(block));
    }
    const int count = workerCount();
    workers.reserve(static_cast<std::size_t>(count));
    for (int w = count; w > 0; --w) {
        try {
            workers.emplace_back([this] { decodeWhatIsLeft(); });
        } catch (const std::system_error&) {
            // No room for another thread's stack: take() decodes the rest.
            break;
        }
    }
}

void PictureDecoding::decodeWhatIsLeft()
{
    tjhandle decompressor = tjInitDecompress();
    for (int i = next++; i < Image1::count; i = next++) {
        const auto at = static_cast<std::size_t>(i);
        const QResource stream(QStringLiteral(":/pictures/%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        const auto* jpeg = stream.data();
        const auto size = static_cast<unsigned long>(stream.size());
        int w = 0, h = 0, subsampling = 0, colourspace = 0;
        // Default flags: the very pixels Qt's own reader gives.
        decoded[at] =
            decompressor != nullptr && jpeg != nullptr &&
            tjDecompressHeader3(decompressor, jpeg, size, &w, &h, &subsampling, &colourspace) == 0 &&
            w == width && h == height &&
            tjDecompress2(decompressor, jpeg, size, pixels + at * pictureBytes, width, bytesPerLine, height,
                          TJPF_BGRX, 0) == 0;
    }
    if (decompressor != nullptr)
        tjDestroy(decompressor);
}

std::array<QImage, Image1::count> PictureDecoding::take()
{
    decodeWhatIsLeft();
    for (std::jthread& worker : workers)
        worker.join();
    workers.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!decoded[i]) {
            std::fprintf(stderr, "korvan: picture %zu cannot be decoded\n", i);
            pictures[i] = QImage();
        }
    }
    return std::move(pictures);
}

} // namespace viewer
