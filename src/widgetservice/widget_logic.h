#pragma once

#include "widgetservice/widget_def.h"

#include <knuvcloudmodule/object_event.h>

#include <memory>

class QWidget;

// The second base of every window of the widget service: it holds the request that the window
// serves, and takes the window's close result to the proxy that waits for it.
class KNuvCloudWidgetLogic : public IKObjectEventCoreObj
{
public:
    explicit KNuvCloudWidgetLogic(const QVariantMap &args);
    ~KNuvCloudWidgetLogic() override;

    QWidget *getWidget();
    // The proxy's parent properties, with which the window was built.
    const QVariantMap &getArgs() const { return m_args; }

    WidgetProperty getWidgetProperty() const { return m_property; }
    void setWidgetProperty(const WidgetProperty &property);

    QJsonObject getCloseResult() const { return *m_closeResult; }
    void setCloseResult(const QJsonObject &result) { *m_closeResult = result; }
    // Follows setCloseResult, and stays readable after the window has deleted itself.
    std::shared_ptr<const QJsonObject> sharedCloseResult() const { return m_closeResult; }

    // Makes the server forget every request that this window has served.
    void unRegisterWidgetProperty();
    // Runs the caller's result function, which may do anything, even delete this window.
    void notifyWidgetCloseResult();
    // The call that runs the window for this modal request returns its close result, and the
    // function does not hear of it.
    void answerByCall(const QString &widgetId) { m_answeredByCall = widgetId; }
    // Whether that function is running.
    bool isReportingClose() const { return m_reportingClose; }
    // Whether the window serves a request whose close it has not yet reported, shown or not.
    bool awaitsClose() const { return m_awaitsClose; }

protected:
    // Runs after each setWidgetProperty: first before the window is shown, with a default property
    // as the old one.
    virtual void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                             const WidgetProperty &newProperty) = 0;

private:
    // Where the close result of the request that the window holds goes, for that property.
    QString resultProxyId(const WidgetProperty &property) const;

    const std::shared_ptr<QJsonObject> m_closeResult = std::make_shared<QJsonObject>();
    const QVariantMap m_args;
    WidgetProperty m_property;
    QStringList m_carriedIds;
    bool m_resultToCaller = false;
    QString m_resultProxyId;
    QString m_resultWidgetId;
    QString m_answeredByCall;
    bool m_reportingClose = false;
    bool m_awaitsClose = false;
};
