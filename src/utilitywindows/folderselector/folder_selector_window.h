#pragma once

#include "utilitywindows/folderselector/operation_data_info.h"
#include "utilitywindows/frameless_window.h"

class KNuvCloudFolderSelectorJsApi;

// Shows the local page in which the user picks a cloud folder or file. The selection is the close
// result or, for callers that wait on a modal connection, that connection's result.
class KNuvCloudWidget_FolderSelectorWindow : public FramelessWindow
{
    Q_OBJECT

public:
    using FramelessWindow::FramelessWindow;

protected:
    void delayInitUi() override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_loadFinished(bool ok);
    void slot_executeContext(const QJsonObject &selection);
    void slot_selectFinishedToCloseDlg(const QString &text);
    void slot_showOpenPrivateFolder(const QString &fileName, const QString &fileId,
                                    const QString &groupId, const QString &handleSource,
                                    bool privateFolderExist);

private:
    void updateOperationDataInfo(const QJsonObject &args);
    void updateWindowTitle();
    void createWebView();

    KNuvCloudFolderSelectorJsApi *m_api = nullptr;
    OperationDataInfo m_info;
    // Shared, since the modal connection asks for it when the window may be gone.
    const std::shared_ptr<QString> m_modalResult = std::make_shared<QString>();
};
