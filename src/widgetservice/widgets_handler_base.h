#pragma once

#include <knuvcloudmodule/object_event.h>
#include <knuvcloudmodule/widget_property.h>

#include <memory>

class KNuvCloudWidgetCreator;
class KNuvCloudWidgetsHandlerImpl;
class QWidget;

// Builds, finds, reuses and closes the windows of some widget types in this process. It owns its
// creators but only watches its windows. Before init() every operation does nothing.
class KNuvCloudWidgetsHandlerBase : public IKObjectEventCoreObj
{
public:
    using WidgetProperty = KNuvCloudWidgetsDef::WidgetProperty;
    using WidgetType = KNuvCloudWidgetsGlobalDef::WidgetTypeDef::Type;

    KNuvCloudWidgetsHandlerBase();
    ~KNuvCloudWidgetsHandlerBase() override;

    void init();

    QList<WidgetType> getWidgetTypes() const;
    bool getIsWidgetTypeValid(WidgetType type) const;

    // Both return the widget id, a modal dialog's close result, or nothing. `flag` has no effect.
    QString showWidget(QWidget *parent, const QVariantMap &parentProperty,
                       const WidgetProperty &property, bool flag);
    QString createWidget(QWidget *parent, const QVariantMap &parentProperty,
                         const WidgetProperty &property, bool flag);

    // These give `property` to the windows that have the type and owner of `existing`, and say
    // whether one took it. The first two take only visible windows and activate them. The
    // ByWidgetProperty forms take only windows that agree with `property` on its fields.
    bool activeWidget(const WidgetProperty &existing, const WidgetProperty &property);
    bool activeWidgetByWidgetProperty(const WidgetProperty &existing,
                                      const WidgetProperty &property);
    bool applyWidgetProperty(const WidgetProperty &existing, const WidgetProperty &property);
    bool applyWidgetPropertyByWidgetProperty(const WidgetProperty &existing,
                                             const WidgetProperty &property);

    // Closes the type's visible windows, of every owner when `ownerId` is empty, and forgets all
    // the others.
    bool closeWidget(WidgetType type, const QString &ownerId);
    // Closes the windows, hidden ones too, that agree with `property` on its fields.
    bool closeWidgetByWidgetProperty(const WidgetProperty &property, bool checkOwner);
    void closeAllWidget();

    // A property without a valid type when there is no such window.
    WidgetProperty getExistWidgetProperty(WidgetType type, const QString &ownerId) const;
    QList<WidgetProperty> getExistWidgetPropertyList() const;
    bool getIsExistWidget(WidgetType type) const;

protected:
    // Called by init(); calls addWidgetCreator for each type that the handler serves.
    virtual void registerCreators() = 0;
    void addWidgetCreator(WidgetType type, KNuvCloudWidgetCreator *creator);

private:
    std::unique_ptr<KNuvCloudWidgetsHandlerImpl> m_impl;
};
