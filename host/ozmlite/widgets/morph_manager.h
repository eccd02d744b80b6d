#pragma once

#include <QObject>

// Repaints every window after a skin change, for widgets that read the theme as they paint.
class KMorphManager : public QObject
{
public:
    explicit KMorphManager(QObject *parent);
};
