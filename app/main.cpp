#include "fontfallback.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installfontfallback();
    MainWindow window;
    window.show();
    return app.exec();
}
