/*
 * Turns each panel it is given into a counter text, a diagram image and a list of readable lines,
 * and paints the image enlarged below the counter. The image is kept at its classic size and the
 * zoom applied only when sizing, painting and locating lines, so a new zoom needs no new diagram.
 * The fixed size follows from both, so a change of either goes through fitToDiagram.
 */
#include "timing_window.h"

#include "accessible/accessibility.h"
#include "schematic_view.h"
#include "translations.h"

#include "schematic/timing_diagram.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include <utility>

namespace nand_adder {

namespace {
constexpr int kCounterHeight = 20;
constexpr int kEmptyHeight = 80;  // below the counter, with no diagram
}  // namespace

TimingWindow::TimingWindow(QWidget* owner, const QString& title) : QWidget(owner, Qt::Tool), m_counter(new QLabel(this))
{
    setWindowTitle(title);
    setAccessibleName(title);
    m_counterFont = m_counter->font();
    m_counter->setGeometry(4, 0, 400, kCounterHeight);
    showPanel({});
}

QString TimingWindow::counter() const { return m_counter->text(); }

void TimingWindow::showPanel(const session::TimingPanel& panel)
{
    // A null press is tested before its levels are read, and m_empty then guards the dereference
    // for the image below.
    m_empty = panel.press == nullptr || panel.press->levels.empty();
    const schematic::PaletteColours& colours = schematic::paletteColours(panel.options.palette);
    m_background = QColor::fromRgb(schematic::rgb32(colours.background));
    QPalette counterColours = m_counter->palette();
    counterColours.setColor(QPalette::WindowText, QColor::fromRgb(schematic::rgb32(colours.ink)));
    m_counter->setPalette(counterColours);
    m_counter->setText(QString::fromStdString(panel.counter));
    m_diagram = m_empty ? QImage() : timingDiagramImage(*panel.press, panel.options);
    QStringList lines;
    for (const std::string& line : panel.rows)
        lines << QString::fromStdString(line);
    // When the change is reported below, m_lines already holds the new lines and the window has
    // its new size.
    const QStringList before = std::exchange(m_lines, lines);
    fitToDiagram();
    update();
    showLinesChanged(this, before);
}

QRect TimingWindow::lineRect(int line) const
{
    if (line == 0)
        return {0, kCounterHeight * m_zoom, width(), schematic::kTimingHeaderHeight * m_zoom};
    return {0, (kCounterHeight + schematic::timingRowTop(line - 1)) * m_zoom, width(),
            schematic::kTimingRowHeight * m_zoom};
}

void TimingWindow::setZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // The counter grows with the diagram.
    QFont font = m_counterFont;
    // Scaled from the font at zoom 1, so going from 2 to 3 gives three times the size, not six.
    // pixelSize() is -1 for a font set in points.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * zoom);
    else
        font.setPointSizeF(font.pointSizeF() * zoom);
    m_counter->setFont(font);
    m_counter->setGeometry(4 * zoom, 0, 400 * zoom, kCounterHeight * zoom);
    fitToDiagram();
    update();
}

void TimingWindow::fitToDiagram()
{
    // With no diagram at zoom 2: 420 * 2 = 840 wide and (20 + 80) * 2 = 200 high.
    setFixedSize(std::max(420, m_diagram.width()) * m_zoom,
                 (kCounterHeight + (m_empty ? kEmptyHeight : m_diagram.height())) * m_zoom);
}

void TimingWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // Without smoothing: each pixel of the diagram an m_zoom x m_zoom square.
    painter.drawImage(QRect(QPoint(0, kCounterHeight * m_zoom), m_diagram.size() * m_zoom), m_diagram);
}

void TimingWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace nand_adder
