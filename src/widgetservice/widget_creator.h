#pragma once

#include <knuvcloudmodule/object_event.h>

#include <QVariantMap>

class KNuvCloudWidgetLogic;
class QWidget;

// Builds the windows of one widget type.
class KNuvCloudWidgetCreator : public IKObjectEventCoreObj
{
public:
    KNuvCloudWidgetCreator();
    ~KNuvCloudWidgetCreator() override;

    // `args` are the proxy's parent properties; the request reaches the window afterwards.
    virtual KNuvCloudWidgetLogic *create(QWidget *parent, const QVariantMap &args) = 0;
};

template<typename Window>
class KNuvCloudWidgetCreatorTemplate : public KNuvCloudWidgetCreator
{
public:
    KNuvCloudWidgetLogic *create(QWidget *parent, const QVariantMap &args) override
    {
        return new Window(parent, args);
    }
};
