#pragma once

#include <QPixmap>
#include <QWidget>

#include <cstdint>

namespace viewer {

// The picture area: 1017 x 769 at the window's top-left corner, larger than
// the window, so only its top-left part shows. A 2-pixel sunken border
// surrounds the inside, where the picture is drawn unscaled from the
// inside's top-left pixel. It is the only widget that takes the keyboard
// focus, and it raises the window's input events.
class Picture1 : public QWidget {
    Q_OBJECT

public:
    static constexpr int areaWidth = 1017;
    static constexpr int areaHeight = 769;
    static constexpr int border = 2;

    explicit Picture1(QWidget* parent);

    // The picture shown; an empty reference shows the area's background.
    void setPicture(const QPixmap& picture);
    [[nodiscard]] const QPixmap& picture() const { return shown; }

    // The area's own units: X and Y from the inside's top-left pixel.
    [[nodiscard]] static float unitsX(int px);
    [[nodiscard]] static float unitsY(int py);

signals:
    void click();
    void dblClick();
    void keyPress(std::int16_t code);
    void mouseMove(float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap shown;
    bool pressed = false;
};

} // namespace viewer
