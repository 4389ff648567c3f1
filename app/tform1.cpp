#include "tform1.h"

#include "control_table.h"

#include "circuit/toggle.h"
#include "schematic/scene.h"

#include "command_line.h"

#include <QAccessible>
#include <QApplication>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace nand_adder {

namespace {
using ClickHandler = void (TForm1::*)();
constexpr std::array<ClickHandler, circuit::kButtonCount> kClickHandlers{
    &TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click,
    &TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click, &TForm1::Button8Click,
};

QString buttonName(circuit::Net input)
{
    return QStringLiteral("%1 bit %2").arg(QChar::fromLatin1(circuit::operandOf(input))).arg(circuit::bitOf(input));
}

QString buttonDescription(circuit::Net input)
{
    const int bit = circuit::bitOf(input);
    const char* weight = bit == 3 ? " (most significant)" : bit == 0 ? " (least significant)" : "";
    return QStringLiteral("Operand %1, bit %2%3")
        .arg(QChar::fromLatin1(circuit::operandOf(input)))
        .arg(bit)
        .arg(QLatin1String(weight));
}
}  // namespace

TForm1::TForm1()
    : TForm(QStringLiteral("Sčítačka 4-bitová"), kFramePosition, kClientSize),
      m_panel(circuit::startPanel()),
      m_schematic(new SchematicView(nullptr, m_panel))
{
    // Created in painting order: a later control lies above an earlier one.
    for (const schematic::SceneEntry& item : schematic::kScene) {
        const QPoint topLeft(item.x, item.y);
        if (item.kind == schematic::ItemKind::Label) {
            const LabelLook& look = kLabelLooks[item.control - 1];
            m_labels[item.control - 1] =
                new TLabel(m_schematic, topLeft, classicFont(look.pixelHeight, look.bold), QColor::fromRgb(look.colour),
                           look.meaning ? QString::fromLatin1(look.meaning) : QString());
        } else if (item.kind == schematic::ItemKind::Button) {
            const circuit::Net input = circuit::inputOfButton(item.control);
            auto* button = new TButton(m_schematic, QRect(topLeft, QSize(schematic::kButtonSize, schematic::kButtonSize)),
                                          classicFont(kButtonFontPixelHeight, true), buttonName(input),
                                          buttonDescription(input));
            connect(button, &QPushButton::clicked, this, kClickHandlers[item.control - 1]);
            m_buttons[item.control - 1] = button;
        }
    }
    showCaptions();
    setCanvas(m_schematic);
    m_buttons[0]->setFocus(Qt::OtherFocusReason);

    const auto zoomBy = [this](int step) { setZoom(step == 0 ? 1 : m_zoom + step); };
    for (const auto& [keys, step] : {std::pair{QKeySequence(QKeySequence::ZoomIn), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                                     std::pair{QKeySequence(QKeySequence::ZoomOut), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_0), 0}})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [zoomBy, step = step] { zoomBy(step); });
}

void TForm1::setZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_schematic->setZoom(zoom);
    for (TLabel* label : m_labels)
        label->setZoom(zoom);
    for (TButton* button : m_buttons)
        button->setZoom(zoom);
    fitOnScreen(kClientSize * zoom);
}

void TForm1::Button1Click() { press(1); }
void TForm1::Button2Click() { press(2); }
void TForm1::Button3Click() { press(3); }
void TForm1::Button4Click() { press(4); }
void TForm1::Button5Click() { press(5); }
void TForm1::Button6Click() { press(6); }
void TForm1::Button7Click() { press(7); }
void TForm1::Button8Click() { press(8); }

void TForm1::press(int button)
{
    const auto before = m_panel.overlayShown;
    circuit::toggle(m_panel, button);
    m_schematic->showChanges(before, m_panel);
    showCaptions();
    // What a screen reader says after the press; nothing to do while none listens.
    if (QAccessible::isActive())
        m_schematic->announcePress(before, button, m_buttons[button - 1]->accessibleName());
}

void TForm1::showCaptions()
{
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        m_buttons[button - 1]->setCaption(QString::fromStdString(m_panel.buttonCaption(button)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        m_labels[label - 1]->setCaption(QString::fromStdString(m_panel.labelCaption(label)));
}

bool TForm1::focusNextPrevChild(bool next)
{
    int focused = 0;
    for (int i = 0; i < circuit::kButtonCount; ++i)
        if (m_buttons[i]->hasFocus())
            focused = i;
    const int target = (focused + (next ? 1 : circuit::kButtonCount - 1)) % circuit::kButtonCount;
    m_buttons[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QImage TForm1::renderClientArea()
{
    // The canvas with its labels and buttons, on the window colour, whole
    // even where the window is smaller than the screen would need.
    QImage image(kClientSize * m_zoom, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
    m_schematic->render(&image);
    return image;
}

QImage TForm1::clientAreaAfter(const std::vector<int>& presses)
{
    TForm1 form;
    form.show();
    // Active, so the focused button shows its focus frame on every platform.
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    for (int button : presses)
        form.button(button)->click();
    // Let the window lay itself out and repaint, as it would on screen.
    QApplication::processEvents();
    return form.renderClientArea();
}

}  // namespace nand_adder
