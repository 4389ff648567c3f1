// The main window: the schematic, the eight input buttons and the thirteen
// labels, built from the tables. A click goes to the toggle handler; the
// window then repaints what the press changed and copies the captions from
// the panel. The panel is the whole state; the window keeps none of its own.
#pragma once

#include "schematic_view.h"
#include "tbutton.h"
#include "tform.h"
#include "tlabel.h"

#include "circuit/panel.h"

#include <array>
#include <vector>

namespace nand_adder {

inline constexpr QSize kClientSize{751, 474};
inline constexpr QPoint kFramePosition{150, 112};

class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    // 1 <= number <= 13 for labels, 1 <= number <= 8 for buttons.
    TLabel* label(int number) const { return m_labels[number - 1]; }
    TButton* button(int number) const { return m_buttons[number - 1]; }
    SchematicView* schematicView() const { return m_schematic; }
    const circuit::Panel& panel() const { return m_panel; }

    // The projector zoom, 1 (the classic size) to kMaxZoom: drawing, labels
    // and buttons enlarged together, pixel for pixel. Ctrl+Plus, Ctrl+Minus
    // and Ctrl+0 change it.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    // The client area as the window shows it, labels and buttons included.
    QImage renderClientArea();

    // The client area of a new, shown and active window after `presses`
    // (buttons 1..8, clicked in order): what the snapshot tool and the
    // reference images show. Needs the application object.
    static QImage clientAreaAfter(const std::vector<int>& presses);

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

protected:
    // Tab, Shift+Tab and the arrow keys cycle through the eight buttons only.
    bool focusNextPrevChild(bool next) override;

private:
    void press(int button);
    void showCaptions();

    circuit::Panel m_panel;
    int m_zoom = 1;
    SchematicView* m_schematic;
    std::array<TLabel*, circuit::kLabelCount> m_labels{};
    std::array<TButton*, circuit::kButtonCount> m_buttons{};
};

}  // namespace nand_adder
