// Small helpers for the rasteriser's tests: filled surfaces, colour comparison, pictures.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <render/Surface.h>

namespace saffron::render::testing {

constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};

bool SameColor(rgb_color a, rgb_color b);
std::string Describe(rgb_color color);
// For EXPECT_TRUE: compares all four bytes and prints both colours when they differ.
::testing::AssertionResult IsColor(rgb_color actual, rgb_color expected);

// A surface of one colour everywhere.
Surface FilledSurface(int32 width, int32 height, color_space space, rgb_color color);
// Pixels that differ from `color`.
int32 CountOtherThan(const Surface& surface, rgb_color color);
// The surface as lines of characters, '#' where the pixel has `color` and '.' elsewhere.
std::string Picture(const Surface& surface, rgb_color color);

} // namespace saffron::render::testing
