// Reads settings files of growing size and prints the time per value; linear reading keeps it flat.
// bench_settings [largest count of values] (default 240000).

#include "platform/KeyTree.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QTextStream out(stdout);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 240000;
    for (int count = 30000; count <= largest; count *= 2) {
        QByteArray text = "[Tarvelo\\TLX5\\Recent]\n";
        for (int i = 0; i < count; ++i)
            text += "\"Datei" + QByteArray::number(i) + "\"=\"/daten/Mandant " + QByteArray::number(i) + ".tdb5f\"\n";
        QElapsedTimer timer;
        timer.start();
        const platform::KeyTree tree = platform::KeyTree::fromText(text);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        out << "bench_settings: " << count << " values in " << QString::number(ms, 'f', 1) << " ms ("
            << QString::number(ms * 1000.0 / count, 'f', 2) << " us/value)" << Qt::endl;
        if (tree.find({QStringLiteral("Tarvelo"), QStringLiteral("TLX5"), QStringLiteral("Recent")})->values().size()
            != size_t(count))
            return 1;
    }
    return 0;
}
