// One view at a time, set on the window as its menu would: the views the
// window has with one of them changed, through the presenter.
#pragma once

#include "tform1.h"

#include <optional>

namespace testing_support {

inline void setSlowMotion(nand_adder::TForm1& form, std::optional<int> stepMilliseconds)
{
    session::ViewOptions views = form.views();
    views.stepMilliseconds = stepMilliseconds;
    form.setViews(views);
}

inline void setMarks(nand_adder::TForm1& form, bool shown)
{
    session::ViewOptions views = form.views();
    views.marks = shown;
    form.setViews(views);
}

inline void setPalette(nand_adder::TForm1& form, schematic::Palette palette)
{
    session::ViewOptions views = form.views();
    views.palette = palette;
    form.setViews(views);
}

inline void setNumbers(nand_adder::TForm1& form, circuit::NumberView numbers)
{
    session::ViewOptions views = form.views();
    views.numbers = numbers;
    form.setViews(views);
}

}  // namespace testing_support
