#include "viewer/picture1.h"

#include "motion/keyrule.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace viewer {

namespace {

// Any code the key rule reads as no command: a character beyond the
// single-byte set has no code there.
constexpr std::int16_t noSingleByteCharacter = -1;

} // namespace

Picture1::Picture1(QWidget* parent)
    : QWidget(parent)
{
    setGeometry(0, 0, areaWidth, areaHeight);
    setContentsMargins(border, border, border, border);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported with no button held too.
    setMouseTracking(true);
}

void Picture1::setPicture(const QPixmap& picture)
{
    // Setting the picture already shown changes nothing visible.
    if (picture.cacheKey() == shown.cacheKey())
        return;
    shown = picture;
    update(contentsRect());
}

float Picture1::unitsX(int px)
{
    return static_cast<float>(px) * 14.955003f / 1013.0f;
}

float Picture1::unitsY(int py)
{
    return static_cast<float>(py) * 14.925004f / 765.0f;
}

void Picture1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn here rather than by the style, which may draw another border
    // or a thinner one.
    qDrawWinPanel(&painter, rect(), palette(), true);
    if (!shown.isNull()) {
        painter.setClipRect(contentsRect());
        painter.drawPixmap(contentsRect().topLeft(), shown);
    }
}

void Picture1::keyPressEvent(QKeyEvent* event)
{
    QString text = event->text();
    // Escape types ESC; should a platform give it no text, it still must end.
    if (text.isEmpty() && event->key() == Qt::Key_Escape)
        text = QChar(motion::escapeCode);
    // One KeyPress a typed character; keys that type nothing raise none.
    for (const char32_t character : text.toUcs4()) {
        const std::int16_t code =
            character <= 255 ? static_cast<std::int16_t>(character) : noSingleByteCharacter;
        emit keyPress(code);
    }
    event->accept();
}

void Picture1::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton;
}

void Picture1::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release over the part of the area that shows.
    const bool wasPressed = pressed;
    pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton &&
        visibleRegion().contains(event->position().toPoint()))
        emit click();
}

void Picture1::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit dblClick();
}

void Picture1::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF inside = event->position() - contentsRect().topLeft();
    emit mouseMove(unitsX(static_cast<int>(std::floor(inside.x()))),
                   unitsY(static_cast<int>(std::floor(inside.y()))));
}

} // namespace viewer
