#include "application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleFactory>

namespace nand_adder {

namespace {
// The buttons' colours, fixed here so that a desktop theme (a platform theme
// plugin, a dark scheme) cannot change how the window looks.
struct RoleColour {
    QPalette::ColorRole role;
    QRgb colour;
};
constexpr RoleColour kClassicColours[] = {
    {QPalette::WindowText, 0xff000000}, {QPalette::Button, 0xffefefef},   {QPalette::Light, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca},   {QPalette::Dark, 0xff9f9f9f},     {QPalette::Mid, 0xffb8b8b8},
    {QPalette::Text, 0xff000000},       {QPalette::BrightText, 0xffffffff}, {QPalette::ButtonText, 0xff000000},
    {QPalette::Base, 0xffffffff},       {QPalette::Window, 0xffefefef},   {QPalette::Shadow, 0xff767676},
    {QPalette::Highlight, 0xff308cc6},  {QPalette::HighlightedText, 0xffffffff},
};
}  // namespace

void prepareScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void applyClassicLook()
{
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(windows);
    QPalette palette;
    for (const RoleColour& entry : kClassicColours)
        palette.setColor(entry.role, QColor::fromRgb(entry.colour));
    QApplication::setPalette(palette);
}

}  // namespace nand_adder
