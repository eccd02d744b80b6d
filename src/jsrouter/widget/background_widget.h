#pragma once

#include <QPointer>
#include <QWidget>

namespace JsEnvirionment {

class KJsRouterWebWidget;

// The window behind a web widget on the oversized canvas, and its parent. It follows the widget and
// paints the shadow of the page area; without a compositor, a line around it.
class KJsRouterWebWidgetBackgroundWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KJsRouterWebWidgetBackgroundWidget(QWidget *parent);

    void setContentWidget(KJsRouterWebWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void slot_webViewSizeChanged();
    QRect pageArea() const;
    int radius() const;

    const int m_shadowWidth;
    const bool m_translucent;
    QPointer<KJsRouterWebWidget> m_content;
};

} // namespace JsEnvirionment
