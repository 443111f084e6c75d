#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setOrganizationName(QStringLiteral("Kestrune"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velarix系统------- Kestrune"));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
