#pragma once

#include "share/windows/window_core.h"
#include "widgetservice/widget_base.h"

#include <QDialog>

#include <optional>

// The first share window. It reads one request, starts sharing when it is shown, and gives no
// close result.
class KShareWindows2022 : public KNuvCloudWidgetBase<QDialog>, public ShareWindowCore
{
    Q_OBJECT

public:
    KShareWindows2022(QWidget *parent, const QVariantMap &args);

    void showPage(ShareEnum::PageType type, const QJsonObject &data) override;
    void showPageBelow(KNuvSharePageBase *page) override;
    void setPageContentSize(const QSize &size) override;
    void fitCurrentPage() override;

protected:
    void delayInitUi() override;
    void handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &) override {}

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void slot_delayInitWindowCenter();
    void updateAnchorCentre();
    void centreOnReference();

    // Where the window's centre stays while its pages change size.
    std::optional<QPoint> m_anchorCentre;
    QSize m_lastSize;
};
