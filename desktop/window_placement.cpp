#include "window_placement.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace nand_adder {

namespace {
Rect frameAt(Point topLeft, Size size) { return {topLeft.x, topLeft.y, size.width, size.height}; }

// `start` moved the least that keeps [start, start + length) inside
// [low, low + room), or `low` where it is longer than that.
int alongAxis(int start, int length, int low, int room)
{
    if (length >= room)
        return low;
    return std::clamp(start, low, low + room - length);
}

Point clampedInto(const Rect& available, const Point& preferred, const Size& size)
{
    return {alongAxis(preferred.x, size.width, available.x, available.width),
            alongAxis(preferred.y, size.height, available.y, available.height)};
}

bool meetsAny(const Rect& frame, const std::vector<Rect>& others)
{
    return std::any_of(others.begin(), others.end(), [&frame](const Rect& other) { return frame.intersects(other); });
}

int overlapArea(const Rect& a, const Rect& b)
{
    const Rect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width * common.height;
}

// A place for a frame of `size` beside `main` that covers neither it nor
// the frames `placed` there before: on the right, below, on the left,
// above, each first level with the main frame's edge and then past each
// frame placed before.
std::optional<Point> besideMain(const Rect& available, const Rect& main, const Size& size,
                                const std::vector<Rect>& placed)
{
    std::vector<int> tops{main.y};
    std::vector<int> lefts{main.x};
    for (const Rect& frame : placed) {
        tops.push_back(frame.bottom() + kWindowGap);
        lefts.push_back(frame.right() + kWindowGap);
    }
    // Each place with whether it slides up and down (beside the main frame)
    // or sideways (below or above it), into the available area.
    std::vector<std::pair<Point, bool>> tries;
    tries.reserve(2 * (tops.size() + lefts.size()));
    for (int top : tops)
        tries.push_back({{main.right() + kWindowGap, top}, true});
    for (int left : lefts)
        tries.push_back({{left, main.bottom() + kWindowGap}, false});
    for (int top : tops)
        tries.push_back({{main.x - kWindowGap - size.width, top}, true});
    for (int left : lefts)
        tries.push_back({{left, main.y - kWindowGap - size.height}, false});
    for (const auto& [preferred, slidesVertically] : tries) {
        // Never moved towards or away from the main frame: it fits there or not.
        const Point slid = clampedInto(available, preferred, size);
        const Rect frame = frameAt(slidesVertically ? Point{preferred.x, slid.y} : Point{slid.x, preferred.y}, size);
        if (available.contains(frame) && !frame.intersects(main) && !meetsAny(frame, placed))
            return frame.topLeft();
    }
    return std::nullopt;
}

std::optional<std::vector<Point>> allBesideMain(const Rect& available, const Rect& main,
                                                const std::vector<Size>& extraFrames)
{
    std::vector<Rect> placed;
    for (const Size& size : extraFrames) {
        const std::optional<Point> place = besideMain(available, main, size, placed);
        if (!place)
            return std::nullopt;
        placed.push_back(frameAt(*place, size));
    }
    std::vector<Point> places;
    places.reserve(placed.size());
    for (const Rect& frame : placed)
        places.push_back(frame.topLeft());
    return places;
}

// Where nothing fits beside the main frame: over it, inside the available
// area, in this order of need: clear of the main title bar (the first of
// `keepClear`) and of the frames placed before, its title bar not wholly
// over the main frame, clear of the rest of `keepClear`, and covering as
// little of the main frame as it can.
Point overMain(const Rect& available, const Rect& main, const Size& size, const std::vector<Rect>& keepClear,
               const std::vector<Rect>& placed, int titleHeight)
{
    std::vector<int> lefts{available.right() - size.width, available.x, main.right() + kWindowGap};
    std::vector<int> tops{available.bottom() - size.height, available.y, main.bottom() + kWindowGap};
    for (const Rect& clear : keepClear) {
        lefts.push_back(clear.right());
        tops.push_back(clear.bottom());
    }
    std::optional<std::tuple<bool, bool, bool, bool, int>> best;
    Point bestPlace = clampedInto(available, available.topLeft(), size);
    for (int top : tops)
        for (int left : lefts) {
            const Rect frame = frameAt(clampedInto(available, Point{left, top}, size), size);
            const Rect titleBar{frame.x, frame.y, size.width, titleHeight};
            const bool meetsMainTitle = !keepClear.empty() && frame.intersects(keepClear.front());
            const std::tuple<bool, bool, bool, bool, int> cost{meetsMainTitle, meetsAny(frame, placed),
                                                               main.contains(titleBar), meetsAny(frame, keepClear),
                                                               overlapArea(frame, main)};
            if (!best || cost < *best) {
                best = cost;
                bestPlace = frame.topLeft();
            }
        }
    return bestPlace;
}
}  // namespace

WindowPlacement placeWindows(const Rect& available, const Rect& mainFrame, const std::vector<Size>& extraFrames,
                             const std::vector<Rect>& keepClear, int extraTitleHeight)
{
    const Size mainSize = mainFrame.size();
    const Point mainPlace = clampedInto(available, mainFrame.topLeft(), mainSize);
    if (std::optional<std::vector<Point>> extras = allBesideMain(available, frameAt(mainPlace, mainSize), extraFrames))
        return {mainPlace, *extras};

    // The main frame moved, the least first, in steps of a few pixels from
    // where it is, to the available area's edges: the first place with room
    // beside it for every extra frame.
    const auto steps = [](int from, int low, int high) {
        constexpr int kStep = 4;
        if (high <= low)
            return std::vector<int>{low};
        std::vector<int> places;
        for (int at = from; at >= low; at -= kStep)
            places.push_back(at);
        for (int at = from + kStep; at <= high; at += kStep)
            places.push_back(at);
        places.push_back(low);
        places.push_back(high);
        return places;
    };
    std::vector<Point> moves;
    for (int y : steps(mainPlace.y, available.y, available.bottom() - mainSize.height))
        for (int x : steps(mainPlace.x, available.x, available.right() - mainSize.width))
            moves.push_back({x, y});
    const auto distanceSquared = [&mainPlace](const Point& place) {
        const int dx = place.x - mainPlace.x;
        const int dy = place.y - mainPlace.y;
        return dx * dx + dy * dy;
    };
    std::stable_sort(moves.begin(), moves.end(), [&distanceSquared](const Point& a, const Point& b) {
        return distanceSquared(a) < distanceSquared(b);
    });
    for (const Point& place : moves)
        if (std::optional<std::vector<Point>> extras = allBesideMain(available, frameAt(place, mainSize), extraFrames))
            return {place, *extras};

    // No room anywhere: the main frame in the corner, which leaves the most
    // room right of and below it, and the extra frames over it.
    const Point corner = clampedInto(available, available.topLeft(), mainSize);
    const Rect main = frameAt(corner, mainSize);
    std::vector<Rect> clear;
    clear.reserve(keepClear.size());
    for (const Rect& area : keepClear)
        clear.push_back(area.translated(corner));
    WindowPlacement placement{corner, {}};
    std::vector<Rect> placed;
    for (const Size& size : extraFrames) {
        const Point place = overMain(available, main, size, clear, placed, extraTitleHeight);
        placed.push_back(frameAt(place, size));
        placement.extras.push_back(place);
    }
    return placement;
}

}  // namespace nand_adder
