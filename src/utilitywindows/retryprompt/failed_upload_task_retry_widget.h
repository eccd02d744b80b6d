#pragma once

#include "widgetservice/widget_base.h"

#include <ozmlite/widgets/lite_content_dlg.h>

class QSpacerItem;

// The host's message dialog as the widget service's windows need it: without an icon or flags.
class KLiteContentDlg_Nuvcloudwidget : public KLiteContentDlg
{
    Q_OBJECT

public:
    explicit KLiteContentDlg_Nuvcloudwidget(QWidget *parent);
};

// Tells the user, in a corner of the screen, that their cloud storage or file size limit has grown,
// and offers to retry the uploads that failed. Retrying closes it with {"action": "Accepted"}.
class KnuvCloudWidget_FailedUploadTaskRetryWidget
    : public KNuvCloudWidgetBase<KLiteContentDlg_Nuvcloudwidget>
{
    Q_OBJECT

public:
    using KNuvCloudWidgetBase::KNuvCloudWidgetBase;

    void onLeftButtonClicked() override;
    void onRightButtonClicked() override;
    void onCloseButtonClicked() override;

protected:
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;
    void init() override;
    void showEvent(QShowEvent *event) override;

private:
    // What has grown.
    enum Action { FileSizeLimit = 19, Storage = 32, Both = 51 };

    void initUi();
    void setTexts();
    QString caseName() const;
    void closeByButton(const QString &target);

    QString m_remainingStorage;
    QString m_filesizeLimit;
    int m_action = 0;
    bool m_isShortened = false;
    QSpacerItem *m_shortening = nullptr;
};
