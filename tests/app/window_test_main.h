// main() of the window tests: the application set up as the program sets it up.
#pragma once

#include "accessible/accessibility.h"
#include "application.h"

#include <QApplication>
#include <QtTest>

template <typename Test>
int runWindowTest(int argc, char** argv)
{
    nand_adder::prepareScaling();
    QApplication app(argc, argv);
    nand_adder::applyClassicLook();
    nand_adder::installAccessibility();
    Test test;
    return QTest::qExec(&test, argc, argv);
}
