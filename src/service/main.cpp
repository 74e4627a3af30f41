// tlx5v2: the service utility.

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (app.arguments().contains(QStringLiteral("--version"))) {
        out << "tlx5v2" << Qt::endl;
        return 0;
    }
    return 0;
}
