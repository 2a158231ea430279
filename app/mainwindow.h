// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

class JiaoCheng;
class PlayScene;
class MusicPlayer;
class QPushButton;

namespace Ui {
class MainWindow;
}

// The start screen: mode menus, music, background choice, and the switch to
// the play scene and the tutorial window, which it owns.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

signals:
    void sendpara(int a, int b);
    void sendbackn(int a);
    void sendbackn_(int a);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_pushButton_clicked();

private:
    void setupkeyboard();
    void connectmodes();
    void startmusic();
    void nextmusic();
    void nextbackground();
    void startgame();
    void opentutorial();
    void takeplaceof(QWidget *window, QWidget *opener);

    QPushButton *btnstart;
    QPushButton *btntutorial;
    PlayScene *playscene;
    QPushButton *btnmusic;
    QPushButton *btnbackground;
    bool soundoff = false;
    MusicPlayer *player = nullptr;
    JiaoCheng *jiaocheng;
    int backn = 0;
    int musicn = 0;
    Ui::MainWindow *ui;
};
