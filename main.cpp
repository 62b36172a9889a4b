#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("ZTM-4100"));
    label.setWindowTitle(QStringLiteral("ZTM-4100"));
    label.resize(320, 80);
    label.show();
    return app.exec();
}
