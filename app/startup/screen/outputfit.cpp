// SPDX-License-Identifier: MIT
#include "outputfit.h"

#include "screenfit.h"
#include "workarea.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace {

// An output's size is in its logical pixels, the compositor's scale taken
// out; its windows have no work area of panels to keep out of. Qt's own
// factor for the output is the one scale it has no public call for once the
// application object exists.
void fitoutput(QScreen *output, const QProcessEnvironment &environment)
{
    ScreenFacts facts;
    facts.screen = output->geometry();
    facts.workarea = output->availableGeometry();
    facts.frame = windowframe(0);
    const std::optional<qreal> scale = windowscale(facts, environment);
    if (scale && *scale != 1)
        QHighDpiScaling::setScreenFactor(output, *scale);
}

}

void fitoutputs()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);    // icons from their larger sizes, at scale 2
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (QScreen *output : QGuiApplication::screens())
        fitoutput(output, environment);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp,
                     [environment](QScreen *output) { fitoutput(output, environment); });
}
