#pragma once

#include "viewer/viewer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

// Pictures the tests make themselves: noise seeded by the picture's number,
// so that every picture, row and column differs from every other and from
// the border.
const std::array<QImage, viewer::Image1::count>& testPictures();

// The number of the holder whose picture Picture1 shows, or -1.
int shownPicture(viewer::Korvan& korvan);

// Shows the window and waits for its first activation, as the program does.
void showAndActivate(viewer::Korvan& korvan);

// Names a case of a table by its `name` field.
struct NameOfCase {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};

// A window over the test pictures, shown and activated.
class ActivatedWindow : public testing::Test {
protected:
    void SetUp() override;
    QWindow* handle() const { return korvan->windowHandle(); }

    std::unique_ptr<viewer::Korvan> korvan;
};

// The same window, ticked by the test alone, for tests that tick by hand and
// judge what each tick shows. The timer's own ticks come half a second after
// the window's creation, and every frame once a move has set the shortest
// interval; a slow machine may bring one between any two steps of a test.
// Held off from the start, they cannot move the engine behind its back.
class WindowTickedByTheTest : public ActivatedWindow {
protected:
    void SetUp() override;
};
