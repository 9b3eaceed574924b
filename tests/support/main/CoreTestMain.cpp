// main() of the core tests. The program runs under the user's locale (the toolkit takes it from the
// environment at start-up), so the core tests do too: a run under LANG=fr_FR.UTF-8 then checks that
// no rule depends on the decimal separator of the C library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
