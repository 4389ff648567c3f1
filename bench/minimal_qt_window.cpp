// The yardstick for start-up and for the cost of a click: one 751 x 474
// window with eight push buttons that toggle their own "0" / "1" caption,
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
        QObject::connect(button, &QPushButton::clicked, button, [button] {
            button->setText(button->text() == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0"));
        });
    }
    window.show();
    return QApplication::exec();
}
