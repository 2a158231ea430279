// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

class QLabel;
class QPushButton;

// The rules of the game, with two pictures of one click on a 5 x 5 board.
class JiaoCheng : public QMainWindow
{
    Q_OBJECT

public:
    explicit JiaoCheng(QWidget *parent);

    void setbackground();
    // Reads the three pictures once; done as the window is first shown.
    void showpictures();

signals:
    void back();

public slots:
    void receivebackn(int n);

private:
    void makereadable();

    QPushButton *backbutton;
    QLabel *ruleslabel;
    QLabel *beforelabel;
    QLabel *captionlabel;
    QLabel *afterlabel;
    QLabel *decorationlabel;
    int backn = 0;
    bool picturesshown = false;
};
