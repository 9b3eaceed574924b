// main() of the headless window tests: one QApplication for the whole run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "app/platform/WindowTools.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::letEnterClickFocusedButtons(app);  // as the program does at start
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
