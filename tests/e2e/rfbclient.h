// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QPoint>
#include <QSize>
#include <QString>

// A VNC viewer of the tests' own, as small as the protocol (RFB 3.8) allows:
// it asks for no picture and sends only keys and the pointer. Through wayvnc
// they reach the compositor's seat as one virtual keyboard and one virtual
// pointer, which stay there while the server runs, as a player's do.
class RfbClient
{
public:
    // Connects to the server's Unix socket and shakes hands, without a password.
    bool connectto(const QString &socket);
    QSize framebuffer() const { return size; }     // the output, in its own pixels

    // X keysyms (<X11/keysymdef.h>): XK_F10 and so on.
    bool key(quint32 keysym);                  // pressed and released
    bool click(QPoint at);                     // the left button, at a point of the framebuffer
    bool moveto(QPoint at);

private:
    bool send(const QByteArray &message);
    bool receive(qint64 bytes, QByteArray *data);
    bool keyevent(quint32 keysym, bool down);
    bool pointerevent(QPoint at, quint8 buttons);

    QLocalSocket socket;
    QSize size;
};
