#include "window_placement.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace nand_adder {

namespace {
// `start` moved the least that keeps [start, start + length) inside
// [low, low + room), or `low` where it is longer than that.
int alongAxis(int start, int length, int low, int room)
{
    if (length >= room)
        return low;
    return std::clamp(start, low, low + room - length);
}

QPoint clampedInto(const QRect& available, const QPoint& preferred, const QSize& size)
{
    return {alongAxis(preferred.x(), size.width(), available.x(), available.width()),
            alongAxis(preferred.y(), size.height(), available.y(), available.height())};
}

bool meetsAny(const QRect& frame, const std::vector<QRect>& others)
{
    return std::any_of(others.begin(), others.end(), [&frame](const QRect& other) { return frame.intersects(other); });
}

int overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

// A place for a frame of `size` beside `main` that covers neither it nor
// the frames `placed` there before: on the right, below, on the left,
// above, each first level with the main frame's edge and then past each
// frame placed before.
std::optional<QPoint> besideMain(const QRect& available, const QRect& main, const QSize& size,
                                 const std::vector<QRect>& placed)
{
    std::vector<int> tops{main.top()};
    std::vector<int> lefts{main.left()};
    for (const QRect& frame : placed) {
        tops.push_back(frame.bottom() + 1 + kWindowGap);
        lefts.push_back(frame.right() + 1 + kWindowGap);
    }
    // Each place with whether it slides up and down (beside the main frame)
    // or sideways (below or above it), into the available area.
    std::vector<std::pair<QPoint, bool>> tries;
    tries.reserve(2 * (tops.size() + lefts.size()));
    for (int top : tops)
        tries.push_back({{main.right() + 1 + kWindowGap, top}, true});
    for (int left : lefts)
        tries.push_back({{left, main.bottom() + 1 + kWindowGap}, false});
    for (int top : tops)
        tries.push_back({{main.left() - kWindowGap - size.width(), top}, true});
    for (int left : lefts)
        tries.push_back({{left, main.top() - kWindowGap - size.height()}, false});
    for (const auto& [preferred, slidesVertically] : tries) {
        // Never moved towards or away from the main frame: it fits there or not.
        const QPoint slid = clampedInto(available, preferred, size);
        const QRect frame(slidesVertically ? QPoint(preferred.x(), slid.y()) : QPoint(slid.x(), preferred.y()), size);
        if (available.contains(frame) && !frame.intersects(main) && !meetsAny(frame, placed))
            return frame.topLeft();
    }
    return std::nullopt;
}

std::optional<std::vector<QPoint>> allBesideMain(const QRect& available, const QRect& main,
                                                 const std::vector<QSize>& extraFrames)
{
    std::vector<QRect> placed;
    for (const QSize& size : extraFrames) {
        const std::optional<QPoint> place = besideMain(available, main, size, placed);
        if (!place)
            return std::nullopt;
        placed.emplace_back(*place, size);
    }
    std::vector<QPoint> places;
    places.reserve(placed.size());
    for (const QRect& frame : placed)
        places.push_back(frame.topLeft());
    return places;
}

// Where nothing fits beside the main frame: over it, inside the available
// area, in this order of need: clear of the main title bar (the first of
// `keepClear`) and of the frames placed before, its title bar not wholly
// over the main frame, clear of the rest of `keepClear`, and covering as
// little of the main frame as it can.
QPoint overMain(const QRect& available, const QRect& main, const QSize& size, const std::vector<QRect>& keepClear,
                const std::vector<QRect>& placed, int titleHeight)
{
    std::vector<int> lefts{available.right() + 1 - size.width(), available.left(), main.right() + 1 + kWindowGap};
    std::vector<int> tops{available.bottom() + 1 - size.height(), available.top(), main.bottom() + 1 + kWindowGap};
    for (const QRect& clear : keepClear) {
        lefts.push_back(clear.right() + 1);
        tops.push_back(clear.bottom() + 1);
    }
    std::optional<std::tuple<bool, bool, bool, bool, int>> best;
    QPoint bestPlace = clampedInto(available, available.topLeft(), size);
    for (int top : tops)
        for (int left : lefts) {
            const QRect frame(clampedInto(available, QPoint(left, top), size), size);
            const QRect titleBar(frame.topLeft(), QSize(size.width(), titleHeight));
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

WindowPlacement placeWindows(const QRect& available, const QRect& mainFrame, const std::vector<QSize>& extraFrames,
                             const std::vector<QRect>& keepClear, int extraTitleHeight)
{
    const QSize mainSize = mainFrame.size();
    const QPoint mainPlace = clampedInto(available, mainFrame.topLeft(), mainSize);
    if (std::optional<std::vector<QPoint>> extras = allBesideMain(available, QRect(mainPlace, mainSize), extraFrames))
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
    std::vector<QPoint> moves;
    for (int y : steps(mainPlace.y(), available.top(), available.bottom() + 1 - mainSize.height()))
        for (int x : steps(mainPlace.x(), available.left(), available.right() + 1 - mainSize.width()))
            moves.emplace_back(x, y);
    std::stable_sort(moves.begin(), moves.end(), [&mainPlace](const QPoint& a, const QPoint& b) {
        const QPoint da = a - mainPlace;
        const QPoint db = b - mainPlace;
        return QPoint::dotProduct(da, da) < QPoint::dotProduct(db, db);
    });
    for (const QPoint& place : moves)
        if (std::optional<std::vector<QPoint>> extras = allBesideMain(available, QRect(place, mainSize), extraFrames))
            return {place, *extras};

    // No room anywhere: the main frame in the corner, which leaves the most
    // room right of and below it, and the extra frames over it.
    const QPoint corner = clampedInto(available, available.topLeft(), mainSize);
    const QRect main(corner, mainSize);
    std::vector<QRect> clear;
    clear.reserve(keepClear.size());
    for (const QRect& area : keepClear)
        clear.push_back(area.translated(corner));
    WindowPlacement placement{corner, {}};
    std::vector<QRect> placed;
    for (const QSize& size : extraFrames) {
        const QPoint place = overMain(available, main, size, clear, placed, extraTitleHeight);
        placed.emplace_back(place, size);
        placement.extras.push_back(place);
    }
    return placement;
}

}  // namespace nand_adder
