// SPDX-License-Identifier: MIT
#include "background.h"

#include <QBrush>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <future>

namespace Background {

namespace {

struct Prefetch {
    int index = -1;
    std::future<QImage> image;
};

Prefetch &prefetched()
{
    static Prefetch prefetch;
    return prefetch;
}

// The picture last loaded. The three windows show the same picture as a rule,
// and each copy of it would take 3.8 MiB.
struct Loaded {
    int index = -1;
    QPixmap pixmap;
};

Loaded &lastloaded()
{
    static Loaded loaded;
    return loaded;
}

// Picture `index`, taken from the prefetch when it is the one prefetched.
QPixmap decode(int index)
{
    Prefetch &prefetch = prefetched();
    if (prefetch.index != index || !prefetch.image.valid())
        return QPixmap(picture(index));
    prefetch.index = -1;
    return QPixmap::fromImage(prefetch.image.get());
}

QPixmap load(int index)
{
    Loaded &loaded = lastloaded();
    if (loaded.index != index) {
        loaded.pixmap = decode(index);
        loaded.index = index;
    }
    return loaded.pixmap;
}

}

QString picture(int index)
{
    static const char *const pictures[count] = {
        ":/new/prefix1/C:/Users/yxo/Desktop/2.jpg",
        ":/new/prefix1/C:/Users/yxo/Desktop/4.JPG",
        ":/new/prefix1/C:/Users/yxo/Desktop/1.jpg",
        ":/new/prefix1/C:/Users/yxo/Desktop/3.jpg",
        ":/new/prefix1/C:/Users/yxo/Desktop/5.JPG",
        ":/new/prefix1/C:/Users/yxo/Desktop/6.JPG",
        ":/new/prefix1/C:/Users/yxo/Desktop/7.JPG",
    };
    if (index < 0 || index >= count)
        return QString();
    return QString::fromLatin1(pictures[index]);
}

void prefetch(int index)
{
    const QString path = picture(index);
    if (path.isEmpty())
        return;
    Prefetch &prefetch = prefetched();
    prefetch.index = index;
    prefetch.image = std::async(std::launch::async, [path] { return QImage(path); });
}

void apply(QWidget *window, int index)
{
    QPalette palette;
    window->setAutoFillBackground(true);
    const QString path = picture(index);
    // The brush keeps the default window colour for styles that paint with the
    // colour of the window brush (an empty tool bar would turn black).
    if (!path.isEmpty())
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(palette.color(QPalette::Window), load(index)));
    window->setPalette(palette);
}

}
