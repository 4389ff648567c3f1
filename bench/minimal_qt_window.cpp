// The yardstick for start-up: one 751 x 474 window with eight push buttons,
// and nothing else.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(751, 474);
    window.move(150, 112);  // where nand-adder puts its window
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(QStringLiteral("0"), &window);
        button->setGeometry(24 + 16 * (i % 4), i < 4 ? 32 : 400, 17, 17);
    }
    window.show();
    return QApplication::exec();
}
