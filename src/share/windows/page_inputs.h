#pragma once

#include "share/common/share_enum.h"

#include <QFont>
#include <QJsonObject>
#include <QPalette>
#include <QStringList>

class QScreen;
class QStyle;
class QWidget;

// Everything that building a page reads apart from its own code: the request's fields that it is
// built from, and the state of the process and of the profile that its controls, texts, looks and
// offers follow. A page built before its request is the one that the request would build while all
// of it stands as it stood then.
struct PageInputs
{
    // As they stand now, for a page of `window` built from `creation`.
    static PageInputs now(const QJsonObject &creation, const QWidget *window);
    // The names of the inputs that differ; empty when none does.
    QStringList differences(const PageInputs &other) const;

    QJsonObject creation;
    ShareEnum::ShareSource shareSource = ShareEnum::ShareSource();
    // host.json over its defaults, and the settings store, which hold the account, the edition's
    // switches, the cloud's configuration and its wordings, the language and the entries to hide.
    QString profile;
    QJsonObject configuration;
    QByteArray store;
    // Switches that the process reads from its environment.
    QByteArray environment;
    int skinRevision = -1;
    QString skinName;
    QFont font;
    QPalette palette;
    const QStyle *style = nullptr;
    QString locale;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    const QScreen *screen = nullptr;
    qreal dotsPerInch = 0;
    qreal pixelRatio = 0;
};
