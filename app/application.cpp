#include "application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleFactory>

namespace nand_adder {

void prepareScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void applyClassicLook()
{
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(windows);
}

}  // namespace nand_adder
