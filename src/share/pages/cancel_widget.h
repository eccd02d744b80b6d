#pragma once

#include "share/pages/page_base.h"

class KLiteButton;
class KLiteLabel;

// Asks before collaboration is stopped or a share is cancelled.
class KNuvShareCancelWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    KNuvShareCancelWidget(const QString &pageName, QWidget *parent);

    QSize pageSize() const override;
    void onPageShow() override;
    void optionsChanged(const QJsonObject &options) override;

protected slots:
    void slot_close() override;

private slots:
    void slot_skinChanged();
    void slot_okClicked();

private:
    // With a group's name, the description says that only its members keep their access.
    void setQuestion(bool stopsCollaboration, const QString &groupName = {});

    KLiteLabel *m_titleLabel;
    KLiteLabel *m_descriptionLabel;
    KLiteButton *m_confirmButton;
};
