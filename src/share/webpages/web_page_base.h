#pragma once

#include "share/pages/page_base.h"
#include "share/webpages/load_stages.h"

#include <QPointer>
#include <QTimer>

class KNuvShareWebPageJsApi;
class KxWebViewContainer;
class PreloadContainerLibrary;
class QStackedLayout;

// What the share dialog's web pages have in common: a stack of loading content, error content and
// web view, a time limit for the load, and the calls that every cloud page makes.
class KNuvShareWebPageBase : public KNuvSharePageBase
{
    Q_OBJECT

public:
    QSize pageSize() const override { return m_pageSize; }
    void setWebData(const QJsonObject &data) override;
    KxWebViewContainer *container() const;

protected:
    // A page's own size is what its web content asks for, plus these.
    static constexpr QMargins frameMargins{24, 18, 24, 24};

    KNuvShareWebPageBase(const QString &name, QWidget *parent);

    void slot_close() override;
    // Closes without the close reports, for closings that the user did not ask for here.
    void closeUnreported() { KNuvSharePageBase::slot_close(); }
    virtual void slot_retry() = 0;
    virtual void slot_loadNotifyTimeout() = 0;

    // Building the content, in this order. The loading content has a signal sig_close().
    void createContents(QWidget *loadingContent);
    void createContainer();
    // Creates a container, and returns false, when the add-on has none to offer.
    bool adoptContainer(const PreloadContainerLibrary &library);
    void createStack(QObject *jsApi);

    // Returns false when the container is to go with the page.
    bool giveContainerBack(const PreloadContainerLibrary &library);

    void connectCommonCalls(KNuvShareWebPageJsApi *api);
    void loadInContainer(const QString &address);
    bool applyAccountCookies();

    void setCurrentWidget(QWidget *widget);
    bool isCurrent(const QWidget *widget) const;
    QWidget *webView() const;
    // Also reports the page's first failure.
    void showErrorContent(const QString &error);

    void emitResizeAction(const QSize &size);
    QJsonObject pageJumpData(const QString &nextPage) const;
    static void forwardCooperationStatus(const QVariantMap &notice);

    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingContent = nullptr;
    QWidget *m_errorContent = nullptr;
    QPointer<KxWebViewContainer> m_container;
    QSize m_pageSize;
    QTimer m_loadTimer;
    LoadStages m_stages;

private:
    void slot_pageDone();
    void slot_openInnerUrl(const QString &url);

    bool m_exceptionReported = false;
};
