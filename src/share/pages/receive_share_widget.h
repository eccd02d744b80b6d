#pragma once

#include "share/pages/link_page.h"

// The page of a document that somebody else shared: its link can only be passed on.
class KNuvShareReceiveShareWidget : public KNuvShareLinkPage
{
    Q_OBJECT

public:
    KNuvShareReceiveShareWidget(const QString &name, QWidget *parent);

    QSize pageSize() const override;

    void textChanged(const QJsonObject &text) override;
    void linkChanged(const QJsonObject &link) override;

protected slots:
    void slot_shareClicked() override;

protected:
    QString reportType() const override { return "forward"; }
    QJsonObject applicationClickData() const override;

private slots:
    void slot_skinChanged();

private:
    void updateSentence();

    // Before, in and after the bold part.
    QStringList m_sentence;
    bool m_expired = false;
};
