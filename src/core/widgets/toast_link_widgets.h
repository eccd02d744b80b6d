#pragma once

#include "core/widgets/toast_types.h"

#include <QWidget>

class QAbstractButton;

// Null for a type that has no icon.
QIcon toastIcon(ToastType type, const QObject *context);

// The content of a toast with one link: an icon, a text and the link, each only if there is one.
class KToastExtLinkWidget : public QWidget
{
    Q_OBJECT

public:
    KToastExtLinkWidget(const QIcon &icon, const QString &text, const QString &linkText,
                        QWidget *parent);

signals:
    void sigExtTextClick(QAbstractButton *button);

private slots:
    void slot_extTextClicked();
};

// The content of a toast with several messages and their links, side by side or one below another.
class KToastMultiExtLinkWidget : public QWidget
{
    Q_OBJECT

public:
    KToastMultiExtLinkWidget(const QList<ToastLinkItem> &items, bool stackedVertically,
                             QWidget *parent);

signals:
    void sigLinkClicked(QAbstractButton *button);

private slots:
    void slot_linkBtnClicked();

private:
    QWidget *createLinkRow(const ToastLinkItem &item, int index);

    bool m_stackedVertically;
};
