#pragma once

#include <ozmlite/widgets/lite_ui_delay_init.h>

#include <QWidget>

// What a web widget shows in place of its page.
namespace JsEnvirionment {

class KJsRouterWebWidgetLoadingWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using KLiteUiDelayInit::KLiteUiDelayInit;

protected:
    void initUi() override;
};

class KJsRouterWebWidgetLoadFailedWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using KLiteUiDelayInit::KLiteUiDelayInit;

signals:
    void sig_reload();

protected:
    void initUi() override;
};

} // namespace JsEnvirionment
