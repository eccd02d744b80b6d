#pragma once

#include <QObject>

class KLiteSkin;

// What the skin add-on offers to other add-ons. They load it at run time and do not link it, so
// this has no meta-object of its own: connect to the object's signal skinChanged() by signature.
class KNuvCloudSkinProxy : public QObject
{
public:
    virtual void registerSubTheme(const QString &module, const QString &directory,
                                  const QString &reserved) = 0;
    virtual void unregisterSubTheme(const QString &module) = 0;
    virtual KLiteSkin *liteSkin() const = 0;
};

// The type of the exported function getNuvCloudSkinProxy. The add-on owns what it returns.
using KNuvCloudSkinProxyFactory = KNuvCloudSkinProxy *(*)();
