// SPDX-License-Identifier: MIT
#include "musicdriver.h"

#include "mainwindow.h"
#include "musictracks.h"

#include <QMediaPlayer>
#include <QPushButton>
#include <QUrl>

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
    if (!player())
        return QString();
    for (const QString &file : musictracks())
        if (player()->media() == QMediaContent(QUrl::fromLocalFile(file)))
            return file;
    return QStringLiteral("a file that is not a configured track");
}

bool MusicDriver::soundonpicture() const
{
    return soundbutton->styleSheet() == QStringLiteral("border-image: url(:/new/prefix1/C:/Users/yxo/Desktop/声音开1.png);");
}

bool MusicDriver::playsfrom(qint64 atleast) const
{
    return player() && player()->state() == QMediaPlayer::PlayingState && player()->position() > atleast;
}

qint64 MusicDriver::within(qint64 msecs) const
{
    return qMin(msecs, player()->duration() / 3);
}
