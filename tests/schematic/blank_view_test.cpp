// The blank view, a worksheet to colour in: every state looks the same,
// every wire black and as thin as a wire at 0, no mark, the sum readouts
// empty while the operands stay; the press session switches it like the
// other looks.
#include "test_support.h"

#include "schematic/controls.h"
#include "schematic/view.h"
#include "session/press_session.h"

#include <gtest/gtest.h>

#include <cstring>

using schematic::Rgb;
using schematic::View;
using testing_support::OwnedFrame;
using testing_support::panelAt;

namespace {

View blankView()
{
    View view;
    view.blank = true;
    return view;
}

class Painted : public OwnedFrame {
public:
    Painted(const circuit::Panel& panel, const View& view) { schematic::paintSchematic(frame(), panel, view); }
};

// Where the start state shows a wire at 0 (green) the worksheet shows black,
// and the worksheet of every state is that one picture: no line's colour or
// width gives a level away, marks asked for or not.
TEST(BlankView, everyStateIsTheSameBlackWiring)
{
    const Painted start(circuit::startPanel(), {});
    View withMarks = blankView();
    withMarks.marks = true;
    const Painted sheet(circuit::startPanel(), withMarks);
    for (std::size_t i = 0; i < start.pixels().size(); ++i) {
        const std::uint32_t classic = start.pixels()[i];
        if (classic == schematic::rgb32(schematic::kLevel0Green)) {
            ASSERT_EQ(sheet.pixels()[i], schematic::rgb32(schematic::kBlack)) << "pixel " << i;
        }
        ASSERT_NE(sheet.pixels()[i], schematic::rgb32(schematic::kLevel1Red)) << "pixel " << i;
    }
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            ASSERT_EQ(Painted(panelAt(a, b), blankView()).pixels(), sheet.pixels()) << "A=" << a << " B=" << b;
}

TEST(BlankView, leavesTheSumReadoutsEmptyAndTheOperands)
{
    const circuit::Panel panel = panelAt(15, 15);
    for (int label = 1; label <= circuit::kLabelCount; ++label) {
        const bool sum
            = label == circuit::kLabelSum || (label >= circuit::kLabelSumBit0 && label <= circuit::kLabelSumBit4);
        EXPECT_EQ(schematic::shownLabelCaption(panel, blankView(), label), sum ? "" : panel.labelCaption(label))
            << "Label" << label;
        EXPECT_EQ(schematic::shownLabelCaption(panel, {}, label), panel.labelCaption(label)) << "Label" << label;
    }
}

// Switching the worksheet on and off repaints the drawing and the sum
// readouts, whose captions the view changes.
TEST(BlankView, pressSessionSwitchesItAsALook)
{
    session::PressSession session;
    session.press(4);
    session::ViewOptions views;
    views.blank = true;
    for (const bool blank : {true, false}) {
        views.blank = blank;
        const session::Shown shown = session.setViews(views);
        EXPECT_TRUE(shown.wholeDrawing);
        EXPECT_EQ(session.view().blank, blank);
        for (int label : {circuit::kLabelSum, circuit::kLabelSumBit0})
            EXPECT_TRUE(shown.labelCaptionChanged(label)) << "Label" << label;
    }
    EXPECT_TRUE(session.setViews(views).isEmpty());
    // A press in the worksheet keeps it.
    views.blank = true;
    session.setViews(views);
    session.press(8);
    EXPECT_TRUE(session.view().blank);
}

}  // namespace
