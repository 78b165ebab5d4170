// A bare Qt window of the program's size, to measure the program against:
// one plain widget filled with one colour, nothing loaded, nothing ticking.

#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.setFixedSize(400, 702);
    QPalette palette = window.palette();
    // The start-up probe knows the window is on screen by this colour.
    palette.setColor(QPalette::Window, QColor(0x20, 0xa0, 0x40));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
