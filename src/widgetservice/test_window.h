#pragma once

#include "widgetservice/widget_base.h"

// The smallest window that exercises the whole service: a web view with the page API, a themed
// look that a double click toggles, and a fixed close result.
class KNuvCloudWidget_TestWindow : public KNuvCloudWidgetBase<QDialog>
{
    Q_OBJECT

public:
    KNuvCloudWidget_TestWindow(QWidget *parent, const QVariantMap &args);

protected:
    void delayInitUi() override;
    // The window's role on the screen is the id of the request that it answers, so that a tool can
    // tell the windows of each request apart.
    void handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &now) override;

    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addWebView();
    void onSkinChanged();

    bool m_alternateLook = false;
};
