#pragma once

#include <QPixmap>

#include <array>

namespace viewer {

// The 21 picture references the tick shows from: entry 0 the overview,
// entry i section view i. Entries share their holders' pictures. Every
// access checks its index: one outside 0 to 20 touches nothing and ends the
// program with a message on standard error and a failure status.
class FrameStore {
public:
    static constexpr int size = 21;

    void store(int i, const QPixmap& picture);
    [[nodiscard]] const QPixmap& operator()(int i) const;

private:
    static void checkIndex(int i);

    std::array<QPixmap, size> entries;
};

} // namespace viewer
