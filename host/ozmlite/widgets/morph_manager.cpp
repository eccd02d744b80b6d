/*
 * Schedules an update of each top-level window on skinChanged, until the manager, the connection's
 * context, is destroyed.
 */
#include "morph_manager.h"

#include "lite_skin.h"

#include <QApplication>
#include <QWidget>

KMorphManager::KMorphManager(QObject *parent)
    : QObject(parent)
{
    connect(KLiteSkin::instance(), &KLiteSkin::skinChanged, this, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->update();
    });
}
