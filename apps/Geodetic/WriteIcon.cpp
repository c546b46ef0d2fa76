// Build step of the co-ordinate program: writes the picture its windows show as its icon (drawn
// by the program itself) as the PNG files its desktop entry names, one a size.
#include "geodetic/GeodeticIcon.h"

#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0)
    {
        std::fprintf(stderr, "usage: %s <size> <file> [<size> <file>...]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QIcon icon = GeodeticIcon();
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || !icon.pixmap(size, size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG"))
            return 1;
    }
    return 0;
}
