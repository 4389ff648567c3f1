#include "press_session.h"

#include <utility>

namespace session {

namespace {
schematic::View chosenView(const ViewOptions& views)
{
    schematic::View view;
    view.marks = views.marks;
    view.palette = views.palette;
    return view;
}
}  // namespace

PressSession::PressSession(const ViewOptions& views)
    : m_views(views), m_panel(circuit::startPanel()), m_view(chosenView(views)), m_heard(m_panel.overlayShown)
{
}

Shown PressSession::press(int button)
{
    if (!circuit::isButton(button))
        return {};
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    std::optional<Announcement> finished;
    if (isPlaying()) {
        showStep(m_steps.size() - 1);
        finished = announce(m_playedButton);
    }
    if (m_views.stepMilliseconds) {
        circuit::Panel after = m_panel;
        m_steps = circuit::toggleInSteps(after, button);
        m_playedButton = button;
        showStep(0);
        Shown shown = changesSince(before, viewBefore);
        shown.announcement = finished;
        return shown;
    }
    circuit::toggle(m_panel, button);
    m_view = chosenView(m_views);
    Shown shown = changesSince(before, viewBefore);
    shown.announcement = announce(button);
    return shown;
}

Shown PressSession::advance() { return isPlaying() ? moveTo(m_next) : Shown{}; }

Shown PressSession::finish() { return isPlaying() ? moveTo(m_steps.size() - 1) : Shown{}; }

Shown PressSession::moveTo(std::size_t step)
{
    const circuit::Panel before = m_panel;
    const schematic::View viewBefore = m_view;
    showStep(step);
    Shown shown = changesSince(before, viewBefore);
    if (!isPlaying())
        shown.announcement = announce(m_playedButton);
    return shown;
}

Shown PressSession::setViews(const ViewOptions& views)
{
    Shown shown;
    if (!views.stepMilliseconds)
        shown = finish();
    const bool looksChange = views.marks != m_views.marks || views.palette != m_views.palette;
    m_views = views;
    m_view.marks = views.marks;
    m_view.palette = views.palette;
    shown.wholeDrawing = looksChange;
    return shown;
}

Shown PressSession::changesSince(const circuit::Panel& before, const schematic::View& viewBefore) const
{
    Shown shown;
    // Marks and palette change only in setViews, which repaints everything.
    schematic::findChangedAreas(before.overlayShown, viewBefore, m_panel, m_view, shown.areas);
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        if (before.buttonCaption(button) != m_panel.buttonCaption(button))
            shown.changedButtons = std::uint8_t(shown.changedButtons | (1u << (button - 1)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        if (before.labelCaption(label) != m_panel.labelCaption(label))
            shown.changedLabels = std::uint16_t(shown.changedLabels | (1u << (label - 1)));
    return shown;
}

void PressSession::showStep(std::size_t step)
{
    const circuit::SteppedPanel& stepped = m_steps[step];
    m_panel = stepped.panel;
    m_view = chosenView(m_views);
    if (stepped.step.kind == circuit::StepKind::Gate)
        m_view.frame(stepped.step.net);
    m_next = step + 1;
}

Announcement PressSession::announce(int button)
{
    Announcement announcement{button, m_heard};
    m_heard = m_panel.overlayShown;
    return announcement;
}

}  // namespace session
