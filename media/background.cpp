// SPDX-License-Identifier: MIT
#include "background.h"

#include "assetnames.h"
#include "gamelook.h"
#include "headstart.h"

#include <QApplication>
#include <QBrush>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <iterator>
#include <memory>
#include <utility>

namespace Background {

namespace {

// A picture decoded, and enlarged for the screen, on a thread of its own.
struct Prefetch {
    int index = -1;
    qreal ratio = 1;
    QImage image;
    std::unique_ptr<HeadStart> decoding;
};

Prefetch &prefetched()
{
    static Prefetch prefetch;
    return prefetch;
}

// Called as the application object goes: the decoding thread uses Qt's image
// readers, which the end of the process takes down before this file's statics.
void finishprefetch()
{
    prefetched().decoding.reset();
}

// The picture last loaded, at the screen's ratio of pixels. The three windows
// show the same picture as a rule, and each copy of it would take 3.8 MiB at 96 dpi.
struct Loaded {
    int index = -1;
    qreal ratio = 1;
    QPixmap pixmap;
};

Loaded &lastloaded()
{
    static Loaded loaded;
    return loaded;
}

// Picture `index` at `ratio`, taken from the prefetch when it is the one prefetched.
QPixmap decode(int index, qreal ratio)
{
    Prefetch &prefetch = prefetched();
    if (prefetch.index != index || prefetch.ratio != ratio || !prefetch.decoding)
        return QPixmap::fromImage(GameLook::enlarged(QImage(picture(index)), ratio));
    prefetch.decoding.reset();
    prefetch.index = -1;
    return QPixmap::fromImage(std::exchange(prefetch.image, QImage()));
}

QPixmap load(int index, qreal ratio)
{
    Loaded &loaded = lastloaded();
    if (loaded.index != index || loaded.ratio != ratio) {
        loaded.pixmap = decode(index, ratio);
        loaded.index = index;
        loaded.ratio = ratio;
    }
    return loaded.pixmap;
}

}

QString picture(int index)
{
    static const char *const pictures[] = {BACKGROUND_PICTURES};
    static_assert(std::size(pictures) == count, "resources/backgrounds.txt names seven pictures");
    if (index < 0 || index >= count)
        return QString();
    return QStringLiteral(PICTURE_FOLDER) + QString::fromUtf8(pictures[index]);
}

void prefetch(int index)
{
    const QString path = picture(index);
    if (path.isEmpty())
        return;
    static const bool finishedwiththeapplication = (qAddPostRoutine(finishprefetch), true);
    Q_UNUSED(finishedwiththeapplication)
    Prefetch &prefetch = prefetched();
    prefetch.decoding.reset();
    prefetch.index = index;
    prefetch.ratio = qApp->devicePixelRatio();
    prefetch.decoding = std::make_unique<HeadStart>([&image = prefetch.image, path, ratio = prefetch.ratio] {
        image = GameLook::enlarged(QImage(path), ratio);
    });
}

void apply(QWidget *window, int index)
{
    QPalette palette;
    window->setAutoFillBackground(true);
    const QString path = picture(index);
    // The brush keeps the default window colour for styles that paint with the
    // colour of the window brush (an empty tool bar would turn black).
    if (!path.isEmpty())
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(palette.color(QPalette::Window), load(index, window->devicePixelRatioF())));
    window->setPalette(palette);
}

}
