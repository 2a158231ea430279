#include "musicdriver.h"

#include "mainwindow.h"

#include <QMediaPlayer>
#include <QPushButton>

MusicDriver::MusicDriver(MainWindow &window)
    : window(window)
    , soundbutton(window.findChild<QPushButton *>(QStringLiteral("pushButton")))
    , nextbutton(nullptr)
{
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("切换音乐"))
            nextbutton = button;
}

QMediaPlayer *MusicDriver::player() const
{
    return window.findChild<QMediaPlayer *>();
}

QString MusicDriver::track() const
{
    return player() ? player()->media().request().url().toLocalFile() : QString();
}

bool MusicDriver::soundonpicture() const
{
    return soundbutton->styleSheet() == QStringLiteral("border-image: url(:/new/prefix1/C:/Users/yxo/Desktop/声音开1.png);");
}

bool MusicDriver::playsfrom(qint64 atleast) const
{
    return player() && player()->state() == QMediaPlayer::PlayingState && player()->position() > atleast;
}
