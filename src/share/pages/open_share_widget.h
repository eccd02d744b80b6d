#pragma once

#include "share/common/type_tables.h"
#include "share/pages/openshare/tile.h"
#include "share/pages/page_base.h"

#include <QTimer>

class KLiteLabel;
class OpenShareHeader;
class OpenShareLinkArea;
class OpenShareTileArea;
class OpenShareTips;

// The main page of the share dialog: the switch that opens collaboration, and tiles to send or
// export the file. The window must be the parent at construction: it is what the page closes.
//
// "Viewable" and "Editable" are translated in this class's context.
class KNuvShareOpenShareWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    // Reads "sharePermission", "fileName" and "filepath" of the share arguments.
    KNuvShareOpenShareWidget(const QJsonObject &data, const QString &name, QWidget *parent);
    KNuvShareOpenShareWidget(const QString &name, QWidget *parent);
    ~KNuvShareOpenShareWidget() override;

    QSize pageSize() const override;
    void reportPageShow() override;
    void onPageShow() override;
    bool isAreaDragable() const override { return !m_analogPopupStyle; }

    // The panel was opened to copy a link, which a tip explains once.
    void setCopyLinkEntrance(bool entrance) { m_copyLinkEntrance = entrance; }

    void setShareSwitchChecked(bool checked);
    // Turns the switch on and starts collaboration, as a click would.
    void simulateSwitchClicked();
    // Starts collaboration in a moment, and leaves the switch as it is.
    void delaySwitchClicked();

    bool isSendFileSupported() const { return m_sendFileSupported; }
    bool isSendFileBtnWaiting() const;
    void setSendFileBtnWaiting(bool waiting);
    void setSendFileBtnEnabled(bool enabled);
    void setExportPureImgPdfBtnWaiting(bool waiting);

    // An answer has come to the step for which the share button waits, whatever page it leads
    // to: the wait can no longer time out.
    void endWaitForAnswer();
    // The window shows another page, or closes: nothing that this page waits for can fail it now,
    // and a share row that still waits, for an answer that came or for one that will not time
    // out, is turned back.
    void stopLoadingTimeout();

    void sendFileChanged(const QJsonObject &sendFile) override;
    void windowStyleChanged(const QJsonObject &style) override;
    void linkChanged(const QJsonObject &link) override;
    void fileInfoChanged(const QJsonObject &fileInfo) override;
    void userAclChanged(const QJsonObject &acl) override;
    void secureFileChanged(const QJsonObject &secureFile) override;
    void localPathChanged(const QJsonObject &localPath) override;
    void shareButtonChanged(const QJsonObject &shareButton) override;

protected:
    bool closesOnEscape() const override { return true; }

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_skinChanged();
    void slot_shareClicked();
    void slot_switchClicked();
    void slot_simulateSwitchClicked();
    void slot_escapeModeShareSwitchBtnClicked();
    void slot_settingClicked();
    void slot_closeReport();
    void slot_showSwitchTip(const QString &operation);
    void slot_startNowBtnClicked();
    void slot_tileClicked(OpenShareTile tile);
    void slot_loadingTimeout();
    void slot_delayDoInformCloseAction();

private:
    void buildLayout(bool canConvert, const QString &sharePermission);
    void connectParts();
    // The name under which the remote configuration words texts for this kind of document.
    QString remoteWording() const;
    // The translated text, unless the remote configuration has another under that name.
    QString displayText(const QString &text, const QString &key, const QFont &font, int width,
                        const QString &wording) const;
    void updateDisplayTexts();
    void updateSendFileTile(const QString &suffix);
    void updateTiles(const QString &suffix);
    void updatePermissionContentText();
    void updateSendLinkLiteWidgetLinkInfo(const QJsonObject &link);
    void applyCollaborationState(bool open);
    // A document of the suite whose collaboration is open, but which is being edited locally.
    bool isBackToCollaboration() const;

    void doShareAction();
    bool mayHandOutFile() const { return m_downloadAllowed && !m_secureFile; }
    void sendFile();
    void exportFile(const char *clickType, const char *operation);
    void stopLoading();
    void leaveWaitingStyle();
    void scheduleClose();

    void recordOpenCooperate(const QString &entryType) const;
    QString reportType() const;
    // Which form of the page this is, and with pageFacts also which page and opened from where.
    QJsonObject styleFacts() const;
    QJsonObject pageFacts() const;
    void reportDcInfo(const QString &type, const QString &action, const QString &operation,
                      QJsonObject extra = {});
    void reportClick(const QString &operation, const QJsonObject &extra = {});
    void reportShowEvent(const QString &action, const QString &operation);

    OpenShareHeader *m_header = nullptr;
    OpenShareLinkArea *m_linkArea = nullptr;
    KLiteLabel *m_sendLabel = nullptr;
    OpenShareTileArea *m_tileArea = nullptr;
    OpenShareTips *m_tips = nullptr;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_dialogWindow;
    QTimer m_loadingTimer;
    QTimer m_deactivationTimer;

    KNuvShare::ComponentType m_componentType = KNuvShare::ComponentNone;
    bool m_supportedComponentFile = false;
    bool m_sendFileSupported = true;
    bool m_downloadAllowed = true;
    bool m_secureFile = false;
    bool m_collaborationOpen = false;
    bool m_analogPopupStyle = false;
    // The edition's, read once: layouts ask for the page's size again and again.
    bool m_padFileSystem = false;
    bool m_copyLinkEntrance = false;
    // The loading timer runs for the share button's wait, not for the page's first data.
    bool m_waitsForAnswer = false;
    // The share row shows a wait that the loading timer timed, and nothing has turned it back.
    bool m_rowShowsTimedWait = false;
};
