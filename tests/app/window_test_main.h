// main() of the window tests: the application set up as the program sets it up.
#pragma once

#include "accessible/accessibility.h"
#include "application.h"

#include <QApplication>
#include <QtTest>

template <typename Test> int runWindowTest(int argc, char** argv)
{
    if (const std::optional<nand_adder::Message> note = nand_adder::prepareScaling())
        qWarning("%s", nand_adder::englishText(*note).c_str());
    QApplication app(argc, argv);
    nand_adder::applyClassicLook();
    nand_adder::installAccessibility();
    Test test;
    return QTest::qExec(&test, argc, argv);
}
