#pragma once

#include "share/webpages/web_page_base.h"

// A page of the share dialog that shows the cloud page whose address comes as the page data's
// "web". It builds its content when it is first shown.
class KNuvShareWebPage : public KNuvShareWebPageBase
{
    Q_OBJECT

public:
    explicit KNuvShareWebPage(const QString &name, QWidget *parent = nullptr);

    void setVisible(bool visible) override;
    virtual void reload();

    void webChanged(const QJsonObject &web) override;

protected:
    // What has become of the latest load.
    enum class LoadOutcome { Pending, PageReported, Failed };

    void showEvent(QShowEvent *event) override;
    void slot_close() override;
    void slot_retry() override;
    void slot_loadNotifyTimeout() override;

    virtual void init();
    virtual QSize getDefaultSize() const;
    virtual KNuvShareWebPageJsApi *createJsApi();
    // What to show once the load has finished; null leaves that to the web page's own report.
    virtual QWidget *mainWebWidget() const;
    virtual void slot_webSizeRequest(int width, int height);

    // Connects the container, registers the page's API and stacks the contents.
    void attachContainer();
    // Loads m_url, if the container exists yet, and starts the time limit.
    void startLoad();

    QString m_url;
    LoadOutcome m_outcome = LoadOutcome::Pending;

private:
    void failLoad(const QString &error);

    void slot_browserCreated();
    void slot_loadStart();
    void slot_loadFinished(bool ok);
    void slot_loadError(const QString &url, const QString &errorText, int errorCode);
    void slot_renderProcAbnormalTerminate();
    void slot_keyBoardEvent(int type, int key);

    void slot_pageJump(const QString &nextPage);
    void slot_pageNotify(const QVariantMap &notice);
    void slot_pageTabSwitch(const QString &tab);

    int m_renderCrashCount = 0;
    bool m_initialised = false;
    bool m_loadErrorSeen = false;
};
