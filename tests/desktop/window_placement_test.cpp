// Where the extra windows go on a screen, as frames: beside or below the
// main window where there is room, the main window moved the least to make
// room, and over it only where no room can be made, below its title bar and
// clear of its buttons. Every frame lies on the screen.
#include "desktop/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

namespace schematic {
// Places and frames as the failures name them.
void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }
}  // namespace schematic

namespace {

using nand_adder::placeWindows;
using nand_adder::WindowPlacement;
using schematic::Point;
using schematic::Rect;
using schematic::Size;

// The classic frame of the main window at its stored place, and its title
// bar and button rows (relative to the frame) that an extra window keeps clear of.
constexpr Rect kMain{150, 112, 759, 501};
const std::vector<Rect> kKeepClear{{0, 0, 759, 23}, {28, 55, 66, 17}, {28, 423, 66, 17}};
constexpr int kTitle = 23;
constexpr Size kTiming{428, 319};    // the worst case's diagram
constexpr Size kExercise{348, 249};  // the exercise's window

Rect frameAt(Point topLeft, Size size) { return {topLeft.x, topLeft.y, size.width, size.height}; }

struct PlacementCase {
    const char* name;
    Rect available;
    std::vector<Size> extras;
    Point main;
    std::vector<Point> places;
};

TEST(WindowPlacement, extraWindowsArePlacedBesideTheMainOne)
{
    const std::vector<PlacementCase> cases{
        {"1366x768: the exercise on the right", {0, 0, 1366, 768}, {kExercise}, kMain.topLeft(), {{917, 112}}},
        {"1366x768: both on the right, one below the other",
         {0, 0, 1366, 768},
         {kTiming, kExercise},
         kMain.topLeft(),
         {{917, 112}, {917, 439}}},
        {"1920x1080 with a panel at the top: level with the main window",
         {0, 32, 1920, 1048},
         {kTiming},
         kMain.topLeft(),
         {{917, 112}}},
        {"1024x768: the main window moved up for the exercise below it",
         {0, 0, 1024, 768},
         {kExercise},
         {150, 8},
         {{150, 517}}},
        {"a panel on the right: on the left", {0, 0, 1024, 768}, {{140, 600}}, {150, 112}, {{2, 112}}},
    };
    for (const PlacementCase& row : cases) {
        SCOPED_TRACE(row.name);
        const WindowPlacement placement = placeWindows(row.available, kMain, row.extras, kKeepClear, kTitle);
        EXPECT_EQ(placement.main, row.main);
        EXPECT_EQ(placement.extras, row.places);
    }
}

// 1024x768 has no room for the worst case's diagram beside the main
// window anywhere: it lies over it, clear of its title bar and buttons,
// its own title bar reaching past it.
TEST(WindowPlacement, withoutRoomAnExtraWindowLiesOverTheMainOneClearOfItsControls)
{
    const Rect available{0, 0, 1024, 768};
    const WindowPlacement placement = placeWindows(available, kMain, {kTiming}, kKeepClear, kTitle);
    const Rect main = frameAt(placement.main, kMain.size());
    const Rect timing = frameAt(placement.extras.at(0), kTiming);
    EXPECT_TRUE(available.contains(main) && available.contains(timing));
    EXPECT_TRUE(timing.intersects(main));
    for (const Rect& clear : kKeepClear)
        EXPECT_FALSE(timing.intersects(clear.translated(main.topLeft())));
    EXPECT_FALSE(main.contains({timing.x, timing.y, timing.width, kTitle}));
}

// Whatever the screen and the sizes: every frame no larger than the
// screen lies on it, and placing the windows again where they were
// placed moves none of them (a window placed again after a change of
// zoom, or once the window manager has framed it, does not jump).
TEST(WindowPlacement, everyFrameLiesOnTheScreenAndStaysPut)
{
    std::mt19937 random(28);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int round = 0; round < 400; ++round) {
        // Drawn one by one, last value first: the screens GCC drew when
        // these were a constructor's arguments.
        const int availableHeight = between(480, 1440);
        const int availableWidth = between(640, 2560);
        const int availableY = between(0, 60);
        const int availableX = between(0, 200);
        const Rect available{availableX, availableY, availableWidth, availableHeight};
        const int mainHeight = between(200, 1000);
        const int mainWidth = between(300, 1600);
        const int mainY = between(-50, 900);
        const int mainX = between(-100, 1500);
        const Rect main{mainX, mainY, mainWidth, mainHeight};
        std::vector<Size> extras;
        for (int count = between(1, 2); count > 0; --count) {
            const int height = between(100, 500);
            extras.push_back({between(200, 700), height});
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        const WindowPlacement placement = placeWindows(available, main, extras, kKeepClear, kTitle);
        const Rect placedMain = frameAt(placement.main, main.size());
        const bool mainFits = main.width <= available.width && main.height <= available.height;
        EXPECT_TRUE(!mainFits || available.contains(placedMain));
        for (std::size_t i = 0; i < extras.size(); ++i) {
            const Rect frame = frameAt(placement.extras.at(i), extras[i]);
            const bool fits = extras[i].width <= available.width && extras[i].height <= available.height;
            EXPECT_TRUE(!fits || available.contains(frame)) << "extra window " << i;
        }
        const WindowPlacement again = placeWindows(available, placedMain, extras, kKeepClear, kTitle);
        EXPECT_EQ(again, placement);
    }
}

}  // namespace
