// The timing diagram of the press played last as gate delays, in a window
// of its own beside the main one, so that the main window keeps its classic
// size and layout: a counter ("delay 3 of 9", "settled after 9 gate
// delays") above the diagram the core paints, both as the presenter's
// session::TimingPanel has them. A screen reader reads the counter, and the
// diagram line by line: a heading, then each row with its levels, each line
// lying over its row (see accessibility.cpp), so a review of the screen
// reads them in the diagram's order.
#pragma once

#include "session/presenter.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace nand_adder {

class TimingWindow : public QWidget {
    Q_OBJECT
public:
    // `title` names the window, as the presenter words it.
    TimingWindow(QWidget* owner, const QString& title);

    // Shows the panel; an empty diagram while it has no press to show
    // (none played as gate delays yet, or an open prediction's).
    void showPanel(const session::TimingPanel& panel);

    // The window's zoom (1..4): the diagram drawn that many times as large,
    // every pixel a crisp square, as the main window draws its drawing.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }

    // The diagram at its classic size.
    const QImage& diagram() const { return m_diagram; }
    QString counter() const;
    // The diagram read as lines (session::timingDiagramLines), none while
    // it is empty; 0 <= line < lines().size().
    const QStringList& lines() const { return m_lines; }
    // Where line `line` lies in the window: the heading over the delay
    // numbers, each row over its waveform.
    QRect lineRect(int line) const;

signals:
    // Closed from its title bar: the view it belongs to is to go off.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitToDiagram();

    QLabel* m_counter;
    QFont m_counterFont;  // at zoom 1
    QImage m_diagram;
    QStringList m_lines;
    bool m_empty = true;
    int m_zoom = 1;
    QColor m_background;
};

}  // namespace nand_adder
