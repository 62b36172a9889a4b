#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char **argv)
{
    // No test may reach a real serial port: every port points nowhere unless
    // a test points it at a simulated processor.
    for (int n = 1; n <= 15; ++n)
        ::setenv(("ZTM_COM" + std::to_string(n)).c_str(), ("/nonexistent/ztm-port" + std::to_string(n)).c_str(), 1);
    QApplication app(argc, argv);
    // Settings go to a folder of this run, never the user's own.
    QTemporaryDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
