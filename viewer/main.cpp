#include "viewer/viewer.h"

#include <QApplication>

#include <cstdio>
#include <new>
#include <optional>

int main(int argc, char* argv[])
{
    // First of all: the pictures decode while the platform starts up.
    std::optional<viewer::PictureDecoding> pictures;
    try {
        pictures.emplace();
    } catch (const std::bad_alloc&) {
        std::fputs("korvan: not enough memory for the pictures\n", stderr);
        return 1;
    }
    const viewer::DisplayCheck display;
    if (const auto& fault = display.fault()) {
        std::fprintf(stderr, "%s\n", fault->c_str());
        return 1;
    }
    // The program reads no command line: the run time sees only its name.
    int runTimeArgc = argc > 0 ? 1 : 0;
    QApplication application(runTimeArgc, argv);
    viewer::Korvan korvan(viewer::Image1(pictures->take()));
    korvan.show();
    // Without a window manager nothing activates a new window, and the
    // activation waits for that.
    korvan.activateWindow();
    return QApplication::exec();
}
