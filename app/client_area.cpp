#include "client_area.h"

#include "step_clock.h"

#include <QApplication>

namespace nand_adder {

QImage renderClientArea(const TForm1& form)
{
    QImage image(kClientSize * form.zoom(), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(schematic::rgb32(schematic::paletteColours(form.views().palette).background)));
    form.schematicView()->render(&image);
    return image;
}

namespace {
// A window as its pictures show it: shown and active (so the focused button
// shows its focus frame on every platform), after `presses` made at once,
// then in `views`.
void prepareForPictures(TForm1& form, const std::vector<int>& presses, const session::ViewOptions& views,
                        PictureFocus focus)
{
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    if (focus == PictureFocus::None)
        form.button(1)->clearFocus();
    for (int button : presses)
        form.button(button)->click();
    form.setViews(views);
}
}  // namespace

QImage clientAreaAfter(const std::vector<int>& presses, const session::ViewOptions& views, PictureFocus focus)
{
    TForm1 form;
    session::ViewOptions instant = views;
    instant.stepMilliseconds.reset();
    instant.gateDelays = false;
    prepareForPictures(form, presses, instant, focus);
    // Let the window lay itself out and repaint, as it would on screen.
    QApplication::processEvents();
    return renderClientArea(form);
}

std::vector<QImage> clientAreaSteps(const std::vector<int>& presses, const std::vector<int>& steppedPresses,
                                    const session::ViewOptions& views, PictureFocus focus)
{
    TForm1 form;
    session::ViewOptions stepped = views;
    if (!stepped.gateDelays && !stepped.stepMilliseconds)
        stepped.stepMilliseconds = session::kDefaultStepMilliseconds;
    prepareForPictures(form, presses, {}, focus);
    ManualStepClock clock;
    form.setStepClock(&clock);
    form.setViews(stepped);
    std::vector<QImage> frames;
    for (int button : steppedPresses) {
        form.button(button)->click();
        do {
            QApplication::processEvents();
            frames.push_back(renderClientArea(form));
        } while (clock.advance());
    }
    form.setStepClock(nullptr);
    return frames;
}

}  // namespace nand_adder
