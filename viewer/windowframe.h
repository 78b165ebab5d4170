#pragma once

#include <QMargins>

class QWidget;

namespace viewer {

// The frame a window manager has put round the window, as the window
// manager itself states it (_NET_FRAME_EXTENTS); none without a window
// manager or off X. Qt's own idea of the frame may date from before the
// window manager had finished it: this one is read afresh each time.
QMargins windowFrame(const QWidget& window);

} // namespace viewer
