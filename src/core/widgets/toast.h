#pragma once

#include "core/widgets/toast_types.h"

#include <ozmlite/widgets/lite_toast_widget.h>

#include <QMap>

class QAbstractButton;

// The module's toast, optionally with links; KToastManager shows it. It deletes itself on close.
class KNuvCloudModuleToast : public KLiteToastWidget
{
    Q_OBJECT

public:
    KNuvCloudModuleToast(QWidget *parent, const QString &text, ToastType type,
                         Qt::WindowFlags flags);

    QString text() const { return m_text; }
    ToastType toastType() const { return m_type; }

    // How long the toast takes to appear and stay; fading out comes on top.
    void setDuration(int total);
    void setLink(ToastLinkMode mode, const QString &linkText);
    void setLinkItems(const QList<ToastLinkItem> &items, bool stackedVertically);
    // The first target that is added under a text is kept.
    void addLink(const QString &linkText, QObject *receiver, const QString &slotName,
                 const QJsonObject &linkData);

    // The placement of a toast with a parent, and of one without.
    void adjustSizeAndMove();
    void moveToCursorScreen();
    // Centred, with a fifth of the free height above.
    static QPoint positionOnScreen(const QRect &screen, const QSize &size);

protected:
    void init() override;
    void prepareContentAnchor() override;

private slots:
    void slot_extTextClick(QAbstractButton *button);
    void slot_extLinkClicked(QAbstractButton *button);

private:
    void initShadow();
    void keepOnScreen();
    void initPlainContent(const QIcon &icon);
    void initSingleLink(const QIcon &icon);
    void initMultipleLinks();
    void followLink(const QAbstractButton *button, Qt::ConnectionType connection);

    QString m_text;
    QString m_linkText;
    ToastType m_type;
    ToastLinkMode m_linkMode = ToastLinkMode::None;
    bool m_linksStackedVertically = false;
    QList<ToastLinkItem> m_linkItems;
    QMap<QString, ToastLinkTarget> m_linkTargets;
};
