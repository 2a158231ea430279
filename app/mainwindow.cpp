// SPDX-License-Identifier: MIT
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "afterfirstpaint.h"
#include "applicationwindow.h"
#include "assetnames.h"
#include "background.h"
#include "focusframe.h"
#include "gamelook.h"
#include "hiddenstore.h"
#include "jiaocheng.h"
#include "layout.h"
#include "mode.h"
#include "musicplayer.h"
#include "musictracks.h"
#include "playscene.h"
#include "warmstore.h"

#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace {

// Builds the start screen and switches between it and two other windows, the play scene and the
// tutorial, which are made once and then shown and hidden in turn. Choosing a mode sends its two
// numbers to the play scene at once; the background number is kept here and sent just before a
// window opens. Each opening copies this window's geometry to the other window, and takeplaceof
// copies it back. Music starts at the first paint or the first click on a music control, whichever
// comes first.
const QString soundonstyle = QStringLiteral("border-image: url(" PICTURE_FOLDER "声音开1.png);");
const QString soundoffstyle = QStringLiteral("border-image: url(" PICTURE_FOLDER "声音关1.png);");
const QString soundondescription = QStringLiteral("开");
const QString soundoffdescription = QStringLiteral("关");
constexpr int musicvolume = 80;

// The index must lie within the list: startmusic passes 0, and nextmusic wraps its index by the
// list's size.
QUrl track(int index)
{
    return QUrl::fromLocalFile(musictracks().at(index));
}

}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    Background::prefetch(backn);    // decoded while the form is built
    setFixedSize(GameLook::windowsize);
    const WarmStore store(this);
    ui->setupUi(this);
    // The icon is not in the first frame.
    new AfterFirstPaint(this, [this] {
        setWindowIcon(QIcon(QStringLiteral(":/image/icon.ico")));
    });
    new HiddenStore(this);
    setWindowTitle(Layout::gametitle);

    btnmusic = GameLook::flatbutton(this, QStringLiteral("切换音乐"), 12, false);
    btnmusic->setGeometry(Layout::musicbutton);
    btnstart = GameLook::flatbutton(this, QStringLiteral("开始游戏"), 12, true);
    btntutorial = GameLook::flatbutton(this, QStringLiteral("游戏说明"), 12, true);
    playscene = new PlayScene(this);
    makeapplicationwindow(playscene);
    btntutorial->setGeometry(Layout::tutorialbutton);

    // Links made with SIGNAL and SLOT are matched by text at run time: after a renamed slot the
    // code still compiles, but the connection fails with a warning.
    connect(this, SIGNAL(sendpara(int,int)), playscene, SLOT(receivepara(int,int)));
    connect(this, SIGNAL(sendbackn(int)), playscene, SLOT(receivebackn(int)));
    connectmodes();
    btnstart->setGeometry(Layout::startbutton);
    connect(btnstart, &QPushButton::clicked, this, [this] { startgame(); }, Qt::DirectConnection);
    // One link for the life of the windows: every back from the scene returns once.
    connect(playscene, &PlayScene::back, this, [this] { takeplaceof(playscene, btnstart); });

    jiaocheng = new JiaoCheng(this);
    makeapplicationwindow(jiaocheng);
    connect(this, SIGNAL(sendbackn_(int)), jiaocheng, SLOT(receivebackn(int)));
    connect(jiaocheng, &JiaoCheng::back, this, [this] { takeplaceof(jiaocheng, btntutorial); });
    connect(btntutorial, &QPushButton::clicked, this, [this] { opentutorial(); }, Qt::DirectConnection);

    Background::apply(this, backn);
    connect(btnmusic, &QPushButton::clicked, this, [this] { nextmusic(); }, Qt::DirectConnection);

    btnbackground = GameLook::flatbutton(this, QStringLiteral("切换背景"), 12, false);
    btnbackground->setGeometry(Layout::backgroundbutton);
    connect(btnbackground, &QPushButton::clicked, this, [this] { nextbackground(); }, Qt::DirectConnection);
    // Runs once all five buttons exist, since the tab order names each of them.
    setupkeyboard();
    new FocusFrame(this);
}

MainWindow::~MainWindow()
{
    // The form's widgets are children of this window and Qt deletes them; the Ui object that
    // points to them is no QObject, so it is freed here.
    delete ui;
}

// Tab goes in reading order, and F10 opens the 游戏 menu, on every platform.
void MainWindow::setupkeyboard()
{
    ui->pushButton->setAccessibleName(QStringLiteral("音乐"));
    ui->pushButton->setAccessibleDescription(soundondescription);
    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(ui->pushButton, btnstart);
    setTabOrder(btnstart, btntutorial);
    setTabOrder(btntutorial, btnbackground);
    setTabOrder(btnbackground, btnmusic);
    auto *menukey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menukey, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(ui->menu->menuAction()); });
}

// Finds each mode's menu action by the object name in the mode table, so setupUi must have run and
// the names must match the form's; a name that is not found gives null, and no link is made.
void MainWindow::connectmodes()
{
    for (const Mode &mode : Mode::all) {
        const int n = mode.n;
        const int k = mode.k;
        auto *action = findChild<QAction *>(QLatin1String(mode.action));
        connect(action, &QAction::triggered, this, [this, n, k] { emit sendpara(n, k); }, Qt::DirectConnection);
    }
}

// The media back end takes longer to start than the whole start screen, and
// its thread would take the processor from it, so the music starts right
// after the start screen is first on the screen.
void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // The zero delay lets this paint finish first. Several paints may queue a call before the
    // first one runs; the check in startmusic makes the later ones do nothing.
    if (!player)
        QTimer::singleShot(0, this, &MainWindow::startmusic);
}

// Makes the player on the first call and does nothing on later ones, so callers can use player
// right after it. Track 0 agrees with the initial musicn.
void MainWindow::startmusic()
{
    if (player)
        return;
    player = new MusicPlayer(this);
    player->setMedia(track(0));
    player->setVolume(musicvolume);
    soundoff = false;
    player->play();
}

// Goes to the next track and wraps round: with three tracks musicn runs 0, 1, 2, 0. A new track
// plays even after a pause, so the flag, the picture and the spoken description all go back to on
// together.
void MainWindow::nextmusic()
{
    startmusic();   // a click may come before the first paint
    musicn = (musicn + 1) % static_cast<int>(musictracks().size());
    player->setMedia(track(musicn));
    player->play();
    soundoff = false;
    ui->pushButton->setStyleSheet(soundonstyle);
    ui->pushButton->setAccessibleDescription(soundondescription);
}

// Pauses or resumes the music. setupUi links this slot by its name, made of the button's object
// name and the signal, so renaming either one breaks the link without a compile error.
void MainWindow::on_pushButton_clicked()
{
    startmusic();
    if (soundoff) {
        soundoff = false;
        ui->pushButton->setStyleSheet(soundonstyle);
        ui->pushButton->setAccessibleDescription(soundondescription);
        player->play();
    } else {
        soundoff = true;
        ui->pushButton->setStyleSheet(soundoffstyle);
        ui->pushButton->setAccessibleDescription(soundoffdescription);
        player->pause();
    }
}

void MainWindow::nextbackground()
{
    backn = (backn + 1) % Background::count;
    Background::apply(this, backn);
}

void MainWindow::startgame()
{
    hide();
    // Both windows live in one thread, so the slot has run by the time emit returns, and the
    // number has arrived before setbackground is called.
    emit sendbackn(backn);
    playscene->setbackground();
    playscene->hintused = false;
    playscene->setGeometry(geometry());
    playscene->timeinitial();
    playscene->btnsetting_();
    playscene->show();
    playscene->activateWindow();
}

void MainWindow::opentutorial()
{
    hide();
    // This signal is linked to the tutorial alone; the order of steps is that of startgame.
    emit sendbackn_(backn);
    jiaocheng->setbackground();
    jiaocheng->setGeometry(geometry());
    jiaocheng->show();
    jiaocheng->activateWindow();
}

// The keyboard comes back to the control that opened the window.
void MainWindow::takeplaceof(QWidget *window, QWidget *opener)
{
    // If the player moved the other window, the start screen comes back at that place and not
    // where it was hidden.
    setGeometry(window->geometry());
    window->hide();
    show();
    activateWindow();
    opener->setFocus(Qt::OtherFocusReason);
}
