#include "widgetservice/widgets_handler_base.h"

#include "widgetservice/handler_impl.h"

using Match = KNuvCloudWidgetsHandlerImpl::Match;

KNuvCloudWidgetsHandlerBase::KNuvCloudWidgetsHandlerBase() = default;

KNuvCloudWidgetsHandlerBase::~KNuvCloudWidgetsHandlerBase() = default;

void KNuvCloudWidgetsHandlerBase::init()
{
    if (m_impl)
        return;
    m_impl = std::make_unique<KNuvCloudWidgetsHandlerImpl>();
    registerCreators();
}

void KNuvCloudWidgetsHandlerBase::addWidgetCreator(WidgetType type, KNuvCloudWidgetCreator *creator)
{
    if (m_impl)
        m_impl->addWidgetCreator(type, creator);
}

QList<WidgetTypeDef::Type> KNuvCloudWidgetsHandlerBase::getWidgetTypes() const
{
    return m_impl ? m_impl->getWidgetTypes() : QList<WidgetType>();
}

bool KNuvCloudWidgetsHandlerBase::getIsWidgetTypeValid(WidgetType type) const
{
    return getWidgetTypes().contains(type);
}

QString KNuvCloudWidgetsHandlerBase::showWidget(QWidget *parent, const QVariantMap &parentProperty,
                                                const WidgetProperty &property, bool)
{
    return m_impl ? m_impl->showWidget(parent, parentProperty, property) : QString();
}

QString KNuvCloudWidgetsHandlerBase::createWidget(QWidget *parent,
                                                  const QVariantMap &parentProperty,
                                                  const WidgetProperty &property, bool)
{
    return m_impl ? m_impl->createWidget(parent, parentProperty, property) : QString();
}

bool KNuvCloudWidgetsHandlerBase::activeWidget(const WidgetProperty &existing,
                                               const WidgetProperty &property)
{
    return m_impl && m_impl->activeWidget(existing, property);
}

bool KNuvCloudWidgetsHandlerBase::activeWidgetByWidgetProperty(const WidgetProperty &existing,
                                                               const WidgetProperty &property)
{
    return m_impl && m_impl->activeWidgetByWidgetProperty(existing, property);
}

bool KNuvCloudWidgetsHandlerBase::applyWidgetProperty(const WidgetProperty &existing,
                                                      const WidgetProperty &property)
{
    return m_impl && m_impl->applyWidgetProperty(existing, property, Match::Owner);
}

bool KNuvCloudWidgetsHandlerBase::applyWidgetPropertyByWidgetProperty(
    const WidgetProperty &existing, const WidgetProperty &property)
{
    return m_impl && m_impl->applyWidgetProperty(existing, property, Match::OwnerAndFields);
}

bool KNuvCloudWidgetsHandlerBase::closeWidget(WidgetType type, const QString &ownerId)
{
    return m_impl && m_impl->closeWidget(type, ownerId);
}

bool KNuvCloudWidgetsHandlerBase::closeWidgetByWidgetProperty(const WidgetProperty &property,
                                                              bool checkOwner)
{
    return m_impl && m_impl->closeWidgetByWidgetProperty(property, checkOwner);
}

void KNuvCloudWidgetsHandlerBase::closeAllWidget()
{
    for (const WidgetType type : getWidgetTypes())
        closeWidget(type, {});
}

WidgetProperty KNuvCloudWidgetsHandlerBase::getExistWidgetProperty(WidgetType type,
                                                                   const QString &ownerId) const
{
    return m_impl ? m_impl->getExistWidgetProperty(type, ownerId) : WidgetProperty();
}

QList<WidgetProperty> KNuvCloudWidgetsHandlerBase::getExistWidgetPropertyList() const
{
    QList<WidgetProperty> properties;
    for (const WidgetType type : getWidgetTypes())
        properties += m_impl->liveProperties(type);
    return properties;
}

bool KNuvCloudWidgetsHandlerBase::getIsExistWidget(WidgetType type) const
{
    return m_impl && !m_impl->liveProperties(type).isEmpty();
}
