#include "viewer/framestore.h"

#include <cstdio>
#include <cstdlib>

namespace viewer {

void FrameStore::checkIndex(int i)
{
    if (i >= 0 && i < size)
        return;
    std::fprintf(stderr, "korvan: frame store index %d is outside 0 to %d\n", i, size - 1);
    // At once: a fault inside an event handler leaves nothing worth tidying.
    std::_Exit(EXIT_FAILURE);
}

void FrameStore::store(int i, const QPixmap& picture)
{
    checkIndex(i);
    entries[static_cast<std::size_t>(i)] = picture;
}

const QPixmap& FrameStore::operator()(int i) const
{
    checkIndex(i);
    return entries[static_cast<std::size_t>(i)];
}

} // namespace viewer
