#pragma once

#include "share/pages/page_base.h"

class KNuvShareErrorContentWidget;

// Offers to try again. It starts the sync service when that is not running.
class KNuvShareErrorWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    KNuvShareErrorWidget(const QString &pageName, QWidget *parent);

    QSize pageSize() const override;
    void onPageShow() override;
    // The text becomes the page's message instead of a toast.
    void toastChanged(const QJsonObject &toast) override;

protected slots:
    void slot_close() override;

private slots:
    void slot_retry();

private:
    KNuvShareErrorContentWidget *m_content;
};
