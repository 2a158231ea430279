#include "fontfallback.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The game paints with the processor alone. Left to itself, Qt on X11
    // loads the OpenGL driver for the first window, which takes longer and
    // more memory than all the rest of the start-up.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
