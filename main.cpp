#include "console/MainFrm_Big.h"
#include "link/StartUp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // StartUp: the saved port choice, then the main window.
    MainFrm_Big window(startup::loadPortNumber());
    window.show();
    return app.exec();
}
