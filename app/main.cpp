/*
 * Sets the names Qt knows the program by before constructing the application object, whose Run()
 * gives the exit code.
 */
#include "app/CMevrickApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Dastrow");
    QApplication::setApplicationName("Korvane");
    QApplication::setApplicationDisplayName("Mevrick");
    QApplication::setApplicationVersion(MEVRICK_VERSION);
    CMevrickApp app;
    return app.Run();
}
