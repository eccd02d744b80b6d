#pragma once

#include "support/fixture.h"
#include "widgetservice/widget_base.h"

#include <knuvcloudmodule/widgets_proxy.h>

inline constexpr auto local = KNuvCloudWidgetsGlobalDef::WidgetProcessMode_InProcess;
inline constexpr auto remote = KNuvCloudWidgetsGlobalDef::WidgetProcessMode_ViaServer;
inline constexpr auto plainType = WidgetTypeDef::KNuvCloudWidgetType_TestWindow;
inline constexpr auto shareType = WidgetTypeDef::KNuvCloudWidgetType_ShareWindow;
inline constexpr auto sendFileType = WidgetTypeDef::KNuvCloudWidgetType_SendFileWindow;

// The window of those three types. Its close result is the arguments of its request. It is deleted
// when it closes, unless the extension map says "keep".
class ProbeWindow : public KNuvCloudWidgetBase<QDialog>
{
    Q_OBJECT

public:
    ProbeWindow(QWidget *parent, const QVariantMap &args);

    static QList<ProbeWindow *> all();
    static QList<ProbeWindow *> visible();
    // The window that now carries this request.
    static ProbeWindow *find(const QString &widgetId);

protected:
    void handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &now) override;
    void closeEvent(QCloseEvent *event) override;
};

// A request that is told from others by its "fileId".
ShowWidgetArg fileRequest(const QString &fileId, int independenceMode = 2,
                          WidgetTypeDef::Type type = plainType);

// A proxy that keeps the close results it gets.
class Caller : public KNuvCloudWidgetsProxy
{
public:
    explicit Caller(const QString &callerType = {});

    QString show(WidgetProcessMode mode,
                 const ShowWidgetArg &arg = {plainType, 2, 1, false, {}, {}, {}});
    // Shows through the server, and waits for a window of this process to take the request.
    ProbeWindow *open(const ShowWidgetArg &arg);
    bool exists(WidgetProcessMode mode, WidgetTypeDef::Type type = plainType);
    // Returns once the server has answered all that was sent before.
    void syncWithServer();

    QStringList closedIds;
    QList<QJsonObject> results;
};

// Leaves no window for the application object to destroy.
class WidgetServiceTest : public testing::Test
{
protected:
    void TearDown() override;
};
