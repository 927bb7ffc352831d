// Where floats stand among the floats before them: beside them while the room across holds
// them, below the first to end when it does not.

#include <gtest/gtest.h>

#include "model/FloatPlaces.h"

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kRoom = 1000;

TEST(FloatPlaces, AFloatFillingTheRoomExactlyStandsBesideTheOthers) {
  struct CASE {
    const char* what;
    int nSide;
    int nWidth;
    FLOAT_SPOT expected;
  };
  // The first float takes 400 of the 1000 across and is 300 high, so 600 still fits beside it and
  // 601 goes down to 300. A right float's offset counts from the right edge: 600 wide beside the
  // first, it has offset 0, not 400.
  const CASE cases[] = {
      {"left, filling what is left", kLeft, 600, {400, 0}},
      {"left, one more than what is left", kLeft, 601, {0, 300}},
      {"right, filling what is left", kRight, 600, {0, 0}},
      {"right, one more than what is left", kRight, 601, {0, 300}},
  };
  for (const CASE& c : cases) {
    CFloatPlaces floats;
    floats.Place(kLeft, 400, 300, 0, kRoom);
    const FLOAT_SPOT spot = floats.Place(c.nSide, c.nWidth, 200, 0, kRoom);
    EXPECT_EQ(spot.nOffset, c.expected.nOffset) << c.what;
    EXPECT_EQ(spot.nTop, c.expected.nTop) << c.what;
  }
}

TEST(FloatPlaces, WhatStandsBesideALineIsOnlyWhatReachesIt) {
  CFloatPlaces floats;
  floats.Place(kLeft, 300, 100, 0, kRoom);
  floats.Place(kRight, 200, 100, 50, kRoom);
  // A float counts from its top up to but not including its end: the right one starts at 50, so 0
  // to 50 meets the left alone.
  EXPECT_EQ(floats.WidthBeside(0, 50), 300);
  EXPECT_EQ(floats.LeftBeside(0, 50), 300);
  EXPECT_EQ(floats.WidthBeside(50, 150), 500);
  EXPECT_EQ(floats.WidthBeside(100, 150), 200);
  EXPECT_EQ(floats.LeftBeside(100, 150), 0);
  EXPECT_EQ(floats.WidthBeside(150, 250), 0);
  EXPECT_EQ(floats.Bottom(), 150);
  EXPECT_EQ(floats.TopWithRoom(0, 50, 600, kRoom), 0);
  // At the top both floats leave 500, too little for 600; from 100 on the right one alone leaves
  // 800.
  EXPECT_EQ(floats.TopWithRoom(0, 150, 600, kRoom), 100) << "below the left float, beside the right";
  EXPECT_EQ(floats.TopWithRoom(0, 150, 900, kRoom), 150) << "below both";
}

}  // namespace
