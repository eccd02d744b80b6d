#include "pages/page_probe.h"

#include <ozmlite/widgets/lite_style.h>

PageProbe::PageProbe(KNuvSharePageBase *page)
    : m_page(page)
{
    connect(page, &KNuvSharePageBase::sig_pageAction, this, [this](const QJsonObject &message) {
        m_message = message;
        m_events << message["trigger"]["action"].toString();
    });
    connect(page, &KNuvSharePageBase::sig_dcInfoReport, this,
            [this](const QString &type, const QString &action, const QString &operation,
                   const QJsonObject &extra) {
                m_extra = extra;
                m_events << type + '/' + action + '/' + operation;
            });
}

void PageProbe::show()
{
    m_page->setFixedSize(m_page->pageSize());
    m_page->window()->show();
    m_page->show();
    processPendingEvents();
}

QAbstractButton *PageProbe::button(const QString &name) const
{
    for (QAbstractButton *button : m_page->findChildren<QAbstractButton *>()) {
        const QString spyName = button->property(KLiteUi::Prop_QtSpyName).toString();
        if (button->objectName() == name || spyName.endsWith("widget_" + name)
            || button->text() == name || button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

void PageProbe::click(const QString &name) const
{
    QAbstractButton *target = button(name);
    ASSERT_TRUE(target && target->isVisible()) << "cannot click " << qPrintable(name);
    QTest::mouseClick(target, Qt::LeftButton);
}

QStringList PageProbe::texts() const
{
    QStringList texts;
    for (const QWidget *widget : m_page->findChildren<QWidget *>()) {
        if (const QString text = widget->property("text").toString();
            widget->isVisible() && !text.isEmpty())
            texts << text;
    }
    return texts;
}

bool PageProbe::waitFor(const QString &event) const
{
    return waitUntil([&] { return m_events.contains(event); });
}

void useClassicShareDialog()
{
    configureHost("productSwitches/isSupportShareAndCooperation", false);
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
}

QJsonObject linkPageData()
{
    return json(R"({
        "text": {"title": "Quarterly plan", "share_context": "Shared by",
                 "share_context2": "Sam Rivera", "share_context3": "for anyone to view"},
        "fileInfo": {"fname": "Quarterly plan.docx", "fileid": "100"},
        "link": {"link_url": "https://docs.example/l/abc123", "fname": "Quarterly plan.docx",
                 "permission_text": "anyone can read", "range": "anyone", "permission": "read",
                 "status": "open"},
        "shareButton": {"text": "copy link"},
        "moreShare": {"applications": [
            {"icon": "share_wechat_normal", "text": "wechat", "action": "Action_Wechat", "name": "btn_wechat"},
            {"icon": "share_qq_normal", "text": "QQ", "action": "Action_QQ", "name": "btn_qq"},
            {"icon": "share_qrcode_normal", "text": "qrcode", "action": "Action_QRCode", "name": "btn_qrcode"}]},
        "sendFile": {"text": "send by file", "action": "Action_SendFile", "icon": "share_send_file",
                     "arrow": "share_arrow", "visible": true}})");
}
