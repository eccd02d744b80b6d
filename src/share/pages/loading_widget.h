#pragma once

#include "share/pages/page_base.h"

#include <QTimer>

class KNuvShareLoadingContentWidget;

// Stays blank for a moment, so that a short wait does not flash an animation.
class KNuvShareLoadingWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    KNuvShareLoadingWidget(const QString &pageName, QWidget *parent);

    QSize pageSize() const override;
    void textChanged(const QJsonObject &text) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void slot_startMovie();

private:
    KNuvShareLoadingContentWidget *m_content;
    QTimer m_delay;
};
