#pragma once

#include <ozmlite/widgets/lite_label.h>

// Explains why the permission of an encrypted document cannot be chosen freely.
class KNuvShareMouseFollowRemindWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KNuvShareMouseFollowRemindWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One bullet point of that explanation.
class KNuvShareMouseFollowWithReminderPointLabel : public KLiteLabel
{
    Q_OBJECT

public:
    using KLiteLabel::KLiteLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
