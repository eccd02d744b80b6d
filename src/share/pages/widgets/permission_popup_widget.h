#pragma once

#include <ozmlite/widgets/lite_popup_widget.h>

#include <QButtonGroup>
#include <QJsonObject>

class KCustomIconCheckBox;
class KNuvShareMouseFollowRemindWidget;

struct PermissionChoice
{
    QString text;
    QString range;
    QString permission;
    QString status;
    bool enabled = false;

    // A closed link has no range or permission to speak of.
    bool describes(const QJsonObject &link) const;
};

// The list from which a link's permission is chosen. A disabled choice explains itself.
class KPermissionPopupWidget : public KLitePopupWidget
{
    Q_OBJECT

public:
    explicit KPermissionPopupWidget(QWidget *parent);

    void setOptions(const QList<PermissionChoice> &choices);
    // Ticks the choice that describes the link, or none.
    void tickChoiceOf(const QJsonObject &link);

signals:
    void sig_permissionChanged(const QString &permission, const QString &range,
                               const QString &status);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slot_groupBtnClicked(QAbstractButton *button);

private:
    KCustomIconCheckBox *addOption(const PermissionChoice &choice, int id);
    void showRemind(bool show, const QPoint &globalPosition = {});

    QList<PermissionChoice> m_choices;
    QButtonGroup m_group;
    KNuvShareMouseFollowRemindWidget *m_reminder = nullptr;
};
