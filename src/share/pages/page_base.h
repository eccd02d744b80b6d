#pragma once

#include "share/common/share_enum.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

// The base of every page of the share dialog. A page is named after its PageType key, is fed JSON
// by its window, and answers through three signals; it never starts any work itself.
class KNuvSharePageBase : public QWidget
{
    Q_OBJECT

public:
    KNuvSharePageBase(const QString &pageName, QWidget *parent);

    ShareEnum::PageType pageType() const { return m_pageType; }
    void setPageType(ShareEnum::PageType type) { m_pageType = type; }
    // In sync-assist mode, the flag leaves the border of the background to the window.
    void setBackgroundExFlag(bool flag) { m_backgroundExFlag = flag; }
    // Stops the page from painting a background.
    void clearThemeClass();

    // Stores every key, in ascending order, and hands the value of each page-data key to the
    // handler KEYChanged. A text, flag or number arrives there as {KEY: value}.
    void setPageData(const QJsonObject &data);
    virtual void setWebData(const QJsonObject &) {}
    Q_INVOKABLE QJsonObject getWebData() const { return m_webData; }

    virtual QSize pageSize() const = 0;
    QSize sizeHint() const override;

    // The window calls these whenever it shows the page.
    virtual void reportPageShow() {}
    virtual void onPageShow() {}

    virtual void resetSkeletonTheme() {}
    virtual bool isMatchPage(const QString &pageName) const { return objectName() == pageName; }
    virtual bool isAreaDragable() const { return true; }
    virtual void updatePageType(ShareEnum::PageType) {}

    // Emits sig_pageAction, unless the action is empty.
    void pageActionTriggered(const QString &action, const QJsonObject &data = {});
    void pageActionTriggered(ShareEnum::PageAction action, const QJsonObject &data = {});

    QIcon getFileIcon(const QString &filePath) const;

    Q_INVOKABLE virtual void textChanged(const QJsonObject &text);
    Q_INVOKABLE virtual void fileInfoChanged(const QJsonObject &fileInfo);
    Q_INVOKABLE virtual void collaboratorsChanged(const QJsonObject &collaborators);
    Q_INVOKABLE virtual void linkChanged(const QJsonObject &link);
    Q_INVOKABLE virtual void shareButtonChanged(const QJsonObject &shareButton);
    Q_INVOKABLE virtual void permissionsChanged(const QJsonObject &permissions);
    Q_INVOKABLE virtual void moreShareChanged(const QJsonObject &moreShare);
    Q_INVOKABLE virtual void sendFileChanged(const QJsonObject &sendFile);
    Q_INVOKABLE virtual void reflectionChanged(const QJsonObject &reflection);
    Q_INVOKABLE virtual void webChanged(const QJsonObject &web);
    // Shows {"toastType", "text", "clickText", "trigger", "toastPosInParent"}.
    Q_INVOKABLE virtual void toastChanged(const QJsonObject &toast);
    // Disables the registered buttons named in "list", and enables all others.
    Q_INVOKABLE virtual void disableButtonChanged(const QJsonObject &buttons);
    Q_INVOKABLE virtual void sourceChanged(const QJsonObject &source);
    Q_INVOKABLE virtual void windowStyleChanged(const QJsonObject &style);
    Q_INVOKABLE virtual void userAclChanged(const QJsonObject &acl);
    Q_INVOKABLE virtual void secureFileChanged(const QJsonObject &secureFile);
    Q_INVOKABLE virtual void localPathChanged(const QJsonObject &localPath);
    Q_INVOKABLE virtual void optionsChanged(const QJsonObject &options);

signals:
    // The page data, with "page" and "trigger": {"action", "data" unless empty}.
    void sig_pageAction(const QJsonObject &message);
    void sig_showToast(int toastType, const QString &text, const QPoint &offset);
    void sig_dcInfoReport(const QString &type, const QString &action,
                          const QString &operation = QString(),
                          const QJsonObject &extra = QJsonObject());

protected slots:
    // Asks the window to close.
    virtual void slot_close();

protected:
    // The dynamic property in which a button carries its PageAction key.
    static constexpr char actionProperty[] = "action";

    virtual bool canSetPageData(const QJsonObject &) { return true; }
    // Runs when the link of a toast is clicked, before its action is emitted.
    virtual void handleLinkToastAction(const QString &, const QJsonObject &) {}
    // Offline, Escape closes every page.
    virtual bool closesOnEscape() const { return false; }

    Q_INVOKABLE void pageButtonTriggered(QAbstractButton *button,
                                         const QJsonObject &data = QJsonObject());
    Q_INVOKABLE void linkToastAction(const QString &action,
                                     const QJsonObject &data = QJsonObject());

    static void setButtonAction(QAbstractButton *button, ShareEnum::PageAction action);
    // Gives the button the name by which "disableButton" reaches it, in place of any earlier one.
    void registerButton(QWidget *button, const QString &name);
    // True the first time only, for the report that a page sends once.
    bool takeFirstShow();
    void reportShowOnce(const QString &type, const QJsonObject &extra = {});

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The last value of every key, as it was received.
    QJsonObject m_pageData;
    // What a web page offers to its content.
    QJsonObject m_webData;

private:
    void doRefreshPage(const QString &key, const QJsonObject &data);

    QMap<QString, QPointer<QWidget>> m_buttons;
    QString m_themeClass;
    ShareEnum::PageType m_pageType = ShareEnum::Page_RefreshOnly;
    bool m_backgroundExFlag = false;
    bool m_showReported = false;
};
