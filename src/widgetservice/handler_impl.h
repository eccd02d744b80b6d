#pragma once

#include "core/object_pointer.h"
#include "widgetservice/widget_logic.h"

#include "widgetservice/widget_creator.h"

// The state and the work of a KNuvCloudWidgetsHandlerBase, which documents the operations.
class KNuvCloudWidgetsHandlerImpl
{
public:
    enum class Match { Owner, OwnerAndFields };

    ~KNuvCloudWidgetsHandlerImpl();

    void addWidgetCreator(WidgetTypeDef::Type type, KNuvCloudWidgetCreator *creator);
    QList<WidgetTypeDef::Type> getWidgetTypes() const { return m_creators.keys(); }

    QString showWidget(QWidget *parent, const QVariantMap &parentProperty,
                       const WidgetProperty &property);
    QString createWidget(QWidget *parent, const QVariantMap &parentProperty,
                         const WidgetProperty &property);

    bool activeWidget(const WidgetProperty &existing, const WidgetProperty &property);
    bool activeWidgetByWidgetProperty(const WidgetProperty &existing,
                                      const WidgetProperty &property);
    bool applyWidgetProperty(const WidgetProperty &existing, const WidgetProperty &property,
                             Match match);

    bool closeWidget(WidgetTypeDef::Type type, const QString &ownerId);
    bool closeWidgetByWidgetProperty(const WidgetProperty &property, bool checkOwner);

    WidgetProperty getExistWidgetProperty(WidgetTypeDef::Type type, const QString &ownerId) const;
    QList<WidgetProperty> liveProperties(WidgetTypeDef::Type type) const;

private:
    using Window = KObjectPointer<KNuvCloudWidgetLogic>;

    // These return copies, whose entries the caller checks again as it goes: a window that closes
    // runs its caller's result function, which may show or close any other.
    QList<Window> liveWindows(WidgetTypeDef::Type type) const;
    // The one window of the existing property's owner that takes a request over: the one that
    // carries that property where it qualifies, else the first that does, in the order they were
    // built. A window built for a request that wanted a new one is never taken over.
    Window reusableWindow(const WidgetProperty &existing, const WidgetProperty &property,
                          Match match, bool visibleOnly) const;

    KNuvCloudWidgetLogic *keptShareWindow(const WidgetProperty &property) const;
    KNuvCloudWidgetLogic *buildWindow(QWidget *parent, const QVariantMap &parentProperty,
                                      WidgetTypeDef::Type type);

    QMap<WidgetTypeDef::Type, QList<Window>> m_windows;
    QMap<WidgetTypeDef::Type, KObjectPointer<KNuvCloudWidgetCreator>> m_creators;
};
