// SPDX-License-Identifier: MIT
// One test object per program, run inside the game's own application object (so thrown errors
// reach its box); a single test function can then be run by name.
#pragma once

#include "Application.h"

#include <QTest>

#define FORCA_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char** argv) {                                                              \
        forca::Application application(argc, argv);                                                \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
