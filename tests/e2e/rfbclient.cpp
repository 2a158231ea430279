// SPDX-License-Identifier: MIT
#include "rfbclient.h"

#include <QDataStream>
#include <QElapsedTimer>

namespace {

// Speaks the client's side of RFB over a local socket with blocking calls. connectto() has to
// succeed first: it takes the handshake's steps in their fixed order, each of which reads exactly
// its own bytes. Afterwards the key and pointer methods only write, through send().
constexpr int msecs = 15000;
constexpr quint8 nosecurity = 1;
constexpr quint8 keyeventtype = 4;
constexpr quint8 pointereventtype = 5;
constexpr quint8 leftbutton = 1;

}

bool RfbClient::send(const QByteArray &message)
{
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(msecs))
            return false;
    return true;
}

// Leaves bytes beyond the requested count in the socket for the next call. Asking for 0 succeeds
// at once, which an empty server name relies on.
bool RfbClient::receive(qint64 bytes, QByteArray *data)
{
    QElapsedTimer timer;
    timer.start();
    while (socket.bytesAvailable() < bytes) {
        if (timer.elapsed() > msecs || !socket.waitForReadyRead(msecs))
            return false;
    }
    *data = socket.read(bytes);
    return true;
}

bool RfbClient::connectto(const QString &path)
{
    socket.connectToServer(path);
    if (!socket.waitForConnected(msecs))
        return false;
    QByteArray version;
    if (!receive(12, &version) || !version.startsWith("RFB 003.") || !send("RFB 003.008\n"))
        return false;
    QByteArray count;
    QByteArray types;
    // A count of 0 means that the server refuses. The cast matters where char is signed: a count
    // of 200 would otherwise be negative.
    if (!receive(1, &count) || count.at(0) == 0 || !receive(quint8(count.at(0)), &types) || !types.contains(char(nosecurity)))
        return false;
    QByteArray result;
    if (!send(QByteArray(1, char(nosecurity))) || !receive(4, &result) || result != QByteArray(4, '\0'))
        return false;
    QByteArray init;
    if (!send(QByteArray(1, 1)) || !receive(24, &init))   // shared, then the server's width, height, pixel format and name length
        return false;
    QDataStream fields(init);
    quint16 width = 0;
    quint16 height = 0;
    // QDataStream reads big-endian by default, which is the protocol's byte order. The 24 bytes
    // are 2 + 2 for the size, 16 of pixel format and 4 for the name's length.
    fields >> width >> height;
    fields.skipRawData(16);
    quint32 namelength = 0;
    fields >> namelength;
    QByteArray name;
    if (!receive(namelength, &name))
        return false;
    size = QSize(width, height);
    return true;
}

bool RfbClient::keyevent(quint32 keysym, bool down)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    // The 16-bit zero is padding that brings the message to its 8 bytes.
    out << keyeventtype << quint8(down) << quint16(0) << keysym;
    return send(message);
}

// `buttons` is the state of all buttons after the event, one bit each, not a change; 0 means that
// none is down.
bool RfbClient::pointerevent(QPoint at, quint8 buttons)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << pointereventtype << buttons << quint16(at.x()) << quint16(at.y());
    return send(message);
}

bool RfbClient::key(quint32 keysym)
{
    return keyevent(keysym, true) && keyevent(keysym, false);
}

bool RfbClient::moveto(QPoint at)
{
    return pointerevent(at, 0);
}

bool RfbClient::click(QPoint at)
{
    // The first event moves the pointer with no button down, so the press happens at the point and
    // not on the way to it.
    return pointerevent(at, 0) && pointerevent(at, leftbutton) && pointerevent(at, 0);
}
