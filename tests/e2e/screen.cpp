// SPDX-License-Identifier: MIT
#include "screen.h"

#include "desktop.h"
#include "gamelook.h"
#include "layout.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

constexpr int smallest = 5;     // squares a side of the smallest board
constexpr int largest = 7;

enum class Square { none, white, black };

// A cell button is drawn in plain greys: near white or near black, with no tint,
// across the middle of the button, which no background picture is.
Square squareat(const QImage &scene, int i, int j)
{
    const QRect middle = Layout::cell(i, j).adjusted(20, 20, -20, -20);
    if (!scene.rect().contains(middle))
        return Square::none;
    int whites = 0;
    int blacks = 0;
    for (int y = middle.top(); y <= middle.bottom(); y += 2)
        for (int x = middle.left(); x <= middle.right(); x += 2) {
            const QRgb pixel = scene.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return Square::none;
            if (qRed(pixel) >= 235)
                ++whites;
            else if (qRed(pixel) <= 40)
                ++blacks;
            else
                return Square::none;
        }
    if (whites > 0 && blacks > 0)
        return Square::none;
    return whites > 0 ? Square::white : Square::black;
}

// QLCDNumber draws each of its 12 characters 19 pixels after the one before
// and the segments as dark outlines; these are the windows, relative to the
// character, in which each segment's outline lies, in the order of bits below.
const QRect segmentwindows[7] = {
    QRect(12, 24, 6, 4),    // top
    QRect(7, 31, 4, 5),     // upper left
    QRect(19, 31, 4, 5),    // upper right
    QRect(12, 38, 6, 5),    // middle
    QRect(7, 46, 4, 5),     // lower left
    QRect(19, 46, 4, 5),    // lower right
    QRect(12, 53, 6, 4),    // bottom
};
constexpr int characterstep = 19;

bool dark(QRgb pixel)
{
    return qGray(pixel) < 90;
}

bool segmenton(const QImage &scene, int character, int segment)
{
    const QRect window = segmentwindows[segment].translated(Layout::clock.topLeft() + QPoint(characterstep * character, 0));
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            if (dark(scene.pixel(x, y)))
                return true;
    return false;
}

QChar readdigit(const QImage &scene, int character)
{
    // Bit s set for segment s lit, for the digits 0 to 9.
    static const int patterns[10] = {0x77, 0x24, 0x5d, 0x6d, 0x2e, 0x6b, 0x7b, 0x25, 0x7f, 0x6f};
    int lit = 0;
    for (int segment = 0; segment < 7; ++segment)
        if (segmenton(scene, character, segment))
            lit |= 1 << segment;
    for (int digit = 0; digit < 10; ++digit)
        if (patterns[digit] == lit)
            return QChar(u'0' + digit);
    return QChar();
}

}

namespace Screen {

QImage clientarea(const QImage &screen, const XWindow &window)
{
    return screen.copy(window.geometry);
}

Grid readboard(const QImage &scene)
{
    int n = 0;
    while (n <= largest && squareat(scene, n, 0) != Square::none)
        ++n;
    if (n < smallest || n > largest || squareat(scene, 0, n) != Square::none)
        return Grid();
    Grid black(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Square square = squareat(scene, i, j);
            if (square == Square::none)
                return Grid();
            black.set(i, j, square == Square::black);
        }
    return black;
}

QString readclock(const QImage &scene)
{
    if (!scene.rect().contains(Layout::clock))
        return QString();
    QString text;
    for (int character = 0; character < 12; ++character) {
        if (character == 2 || character == 5 || character == 8) {
            text += QLatin1Char(':');
            continue;
        }
        const QChar digit = readdigit(scene, character);
        if (digit.isNull())
            return QString();
        text += digit;
    }
    return text;
}

qint64 clockmsecs(const QString &text)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d\\d):([0-5]\\d):([0-5]\\d):(\\d\\d\\d)$")).match(text);
    if (!match.hasMatch())
        return -1;
    return ((match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong()) * 60
            + match.captured(3).toLongLong()) * 1000 + match.captured(4).toLongLong();
}

int difference(const QImage &a, const QImage &b, const QImage &mask)
{
    if (a.size() != b.size() || (!mask.isNull() && mask.size() != a.size()))
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!mask.isNull() && qAlpha(mask.pixel(x, y)) != 255)
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

}

bool Screen::focusringat(const QImage &window, const QRect &control)
{
    const QColor amber(GameLook::focusamber);
    const int x = control.center().x();
    // The amber band is the middle third of the ring.
    const int band = GameLook::focusinset + GameLook::focuswidth / 3;
    for (const int y : {control.top() + band, control.top() + band + 1}) {
        if (!window.rect().contains(x, y))
            return false;
        const QColor seen = window.pixelColor(x, y);
        if (qAbs(seen.red() - amber.red()) > 40 || qAbs(seen.green() - amber.green()) > 40
            || qAbs(seen.blue() - amber.blue()) > 40)
            return false;
    }
    return true;
}
