// SPDX-License-Identifier: MIT
#pragma once

#include <QFocusFrame>
#include <QPointer>

// Where the keyboard focus is in one of the game's windows, drawn in the
// game's own look over the focused control: a rounded ring, dark, amber and
// light, that shows on every background and on black and white squares
// alike. As on Windows, it is drawn only once a key has been pressed, and a
// click of the mouse hides it again, so a mouse player sees nothing new.
//
// A button has the ring inside its edge. A text or a picture, and on the menu
// bar the highlighted title alone, has it around what it shows, so that the
// ring never covers a character. It is the one mark of the focus: a focused
// push button is painted without the style's own.
//
// It follows the focus by itself rather than through QFocusFrame::setWidget,
// which puts the frame beneath the widget in most styles; it is a QFocusFrame
// so that screen readers leave it out.
class FocusFrame : public QFocusFrame
{
    Q_OBJECT

public:
    explicit FocusFrame(QWidget *window);

    // Where the ring of the focused `target` lies, in the coordinates of `window`.
    static QRect place(QWidget *target, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QPointer<QWidget> target;
};
