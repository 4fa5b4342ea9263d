// SPDX-License-Identifier: MIT
// Window tests run inside the game's own application object, so thrown errors reach its box.
#include "AccessibleTest.h"
#include "Application.h"
#include "BadInputTest.h"
#include "WindowTest.h"

#include <QTest>

int main(int argc, char** argv) {
    forca::Application application(argc, argv);
    forca::testing::WindowTest window;
    forca::testing::BadInputTest badInput;
    forca::testing::AccessibleTest accessible;
    return QTest::qExec(&window, argc, argv) | QTest::qExec(&badInput, argc, argv) |
           QTest::qExec(&accessible, argc, argv);
}
