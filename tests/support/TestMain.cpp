#include <gtest/gtest.h>

#include <QApplication>

// Every test executable runs with one offscreen application object, as the program does.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Dastrow");
    QApplication::setApplicationName("Korvane");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
