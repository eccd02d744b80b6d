#pragma once

#include "widgetservice/widget_base.h"

#include <ozmlite/web/web_view_container.h>

#include <optional>

namespace JsEnvirionment {

class KJsRouterHostJsApi;
class KJsRouterWebViewMgr;

// A window without content that is never on screen. It keeps the hidden router page alive and hands
// it the actions that other modules ask for in the extension map; the page opens the web widgets.
class KJsRouterHost : public KNuvCloudWidgetBase<QDialog>
{
    Q_OBJECT

public:
    KJsRouterHost(QWidget *parent, const QVariantMap &args);
    ~KJsRouterHost() override;

signals:
    void sig_jsEnvirionmentInitFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;

private:
    enum class LoadState { NotLoaded, Loading, Failed, Succeeded };

    struct Action
    {
        QString type;
        QJsonObject data;
        QString source;
    };

    void slot_notifyWebViewClose(const QString &id);
    void slot_notifyWebViewAction(const QString &action, const QJsonObject &data,
                                  const QString &source);
    void slot_loginStatusChanged(bool logined);
    void slot_browserCreated();
    void slot_loadFinished(bool ok);
    void slot_renderProcAbnormalTerminate();
    void slot_jsEnvirionmentInitFinished();
    void slot_browserException();

    void deliverAction(const Action &action);
    void flushPendingAction();
    // Starts the page if need be.
    bool ensureJsEnvirionmentReady();
    void ensureWebViewMgr();
    void closeWhenNothingIsShown();
    void createWebViewContainer();
    void reloadRouterPage();
    void markUnloaded();
    QString routerPageUrl() const;
    void applyModalConnection(const QString &action, const QString &name);

    KJsRouterWebViewMgr *m_manager = nullptr;
    QPointer<KxWebViewContainer> m_container;
    QPointer<KJsRouterHostJsApi> m_pageObject;
    int m_crashReloads = 0;
    bool m_scriptReady = false;
    LoadState m_loadState = LoadState::NotLoaded;
    // Only the newest action waits for the page.
    std::optional<Action> m_pendingAction;
};

} // namespace JsEnvirionment
