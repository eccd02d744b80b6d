#pragma once

#include <knuvcloudmodule/object_event.h>
#include <knuvcloudmodule/widget_types.h>

#include <functional>
#include <memory>

class KNuvCloudWidgetsProxyImpl;
class QWidget;
struct ModuleWiring;

// How the suite asks for the module's windows. A program that loads the library at run time needs
// only this interface and the factory below. Calls and callbacks all happen on the GUI thread.
class KNUVCLOUDMODULE_EXPORT KNuvCloudWidgetsProxyBase
{
public:
    using ShowWidgetArg = KNuvCloudWidgetsGlobalDef::ShowWidgetArg;
    using WidgetProcessMode = KNuvCloudWidgetsGlobalDef::WidgetProcessMode;
    using WidgetType = KNuvCloudWidgetsGlobalDef::WidgetTypeDef::Type;

    using QueryCanShowWidgetFunc =
        std::function<bool(const QString &widgetId, const ShowWidgetArg &arg, QWidget *&parent,
                           bool &flag, QVariantMap &parentProperty)>;
    using HandleWidgetCloseResultFunc =
        std::function<void(WidgetType type, const QString &widgetId, const QJsonObject &widgetArgs,
                           const QJsonObject &closeResult)>;
    using GetParentPropertyFunc = std::function<QVariantMap()>;

    virtual ~KNuvCloudWidgetsProxyBase() = default;

    // Returns the widget id, the close result of a modal request as JSON text, or nothing when no
    // window is to be had. Through the server the id comes at once and the window later.
    virtual QString showWidget(QWidget *parent, WidgetProcessMode mode,
                               const ShowWidgetArg &arg) = 0;
    // Closes the windows of every owner. Through the server, `done` may run before they close.
    virtual void closeWidget(WidgetType type, WidgetProcessMode mode,
                             std::function<void()> done) = 0;
    virtual void closeWidget(WidgetType type, WidgetProcessMode mode) = 0;
    virtual void closeAllWidgets(WidgetProcessMode mode) = 0;
    // Answers at once, unless the question goes to the server.
    virtual void getIsExistWidget(WidgetType type, WidgetProcessMode mode,
                                  std::function<void(bool)> answer) = 0;

    // Asked before this proxy shows a window for another process; it may refuse, and may choose
    // the window's parent and parent properties.
    virtual void registerQueryCanShowWidgetFunc(QueryCanShowWidgetFunc query) = 0;
    virtual void registerHandleWidgetCloseResultFunc(HandleWidgetCloseResultFunc handle) = 0;
    // Asked at each request for the arguments with which a new window is constructed.
    virtual void registerGetParentPropertyFunc(GetParentPropertyFunc get) = 0;

    // Like showWidget, but leaves the window hidden unless the request goes through the server.
    virtual QString createWidget(QWidget *parent, WidgetProcessMode mode,
                                 const ShowWidgetArg &arg) = 0;
    // Starts the share dialog's requests before its window exists.
    virtual void startOpenShareWorkflow(const QJsonObject &params) = 0;
};

// Windows outlive the proxy that opened them; their close results are then dropped.
class KNUVCLOUDMODULE_EXPORT KNuvCloudWidgetsProxy : public KNuvCloudWidgetsProxyBase,
                                                     public IKObjectEventCoreObj
{
public:
    explicit KNuvCloudWidgetsProxy(QString callerType);
    // For the module's own use.
    Q_DECL_HIDDEN KNuvCloudWidgetsProxy(QString callerType, const ModuleWiring &wiring);
    ~KNuvCloudWidgetsProxy() override;

    QString showWidget(QWidget *parent, WidgetProcessMode mode, const ShowWidgetArg &arg) override;
    void closeWidget(WidgetType type, WidgetProcessMode mode, std::function<void()> done) override;
    void closeWidget(WidgetType type, WidgetProcessMode mode) override;
    void closeAllWidgets(WidgetProcessMode mode) override;
    void getIsExistWidget(WidgetType type, WidgetProcessMode mode,
                          std::function<void(bool)> answer) override;
    void registerQueryCanShowWidgetFunc(QueryCanShowWidgetFunc query) override;
    void registerHandleWidgetCloseResultFunc(HandleWidgetCloseResultFunc handle) override;
    void registerGetParentPropertyFunc(GetParentPropertyFunc get) override;
    QString createWidget(QWidget *parent, WidgetProcessMode mode,
                         const ShowWidgetArg &arg) override;
    void startOpenShareWorkflow(const QJsonObject &params) override;

    QString getProxyId() const;
    QString getCallerType() const;

    // These call the registered functions. Without one: an empty map, true, and nothing.
    QVariantMap getParentProperty() const;
    bool queryCanShowWidget(const QString &widgetId, const ShowWidgetArg &arg, QWidget *&parent,
                            bool &flag, QVariantMap &parentProperty) const;
    void handleWidgetCloseResult(WidgetType type, const QString &widgetId,
                                 const QJsonObject &widgetArgs,
                                 const QJsonObject &closeResult) const;

private:
    std::unique_ptr<KNuvCloudWidgetsProxyImpl> m_impl;
};

// The caller owns the proxy. The rules file ranks proxies by their caller type.
extern "C" KNUVCLOUDMODULE_EXPORT KNuvCloudWidgetsProxy *
CreateNuvCloudWidgetsProxy(const QString &callerType);
