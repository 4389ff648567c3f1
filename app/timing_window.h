// The timing diagram of the press played last as gate delays, in a window
// of its own beside the main one, so that the main window keeps its classic
// size and layout: a counter ("delay 3 of 9", "settled after 9 gate
// delays") above the diagram the core paints. A screen reader reads the
// counter, and the diagram row by row from its description.
#pragma once

#include "session/press_session.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace nand_adder {

class TimingWindow : public QWidget {
    Q_OBJECT
public:
    explicit TimingWindow(QWidget* owner);

    // Shows where `session`'s gate delays stand; an empty diagram before the
    // first press played as gate delays.
    void showSession(const session::PressSession& session);

    const QImage& diagram() const { return m_diagram; }
    QString counter() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_counter;
    QImage m_diagram;
};

}  // namespace nand_adder
