#pragma once

#include <QWidget>

class KLiteProgressRingGroup;

// What is shown while something loads: a close button and, in sync-assist mode, a ring with a text,
// or else an animation.
class KNuvShareLoadingContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KNuvShareLoadingContentWidget(QWidget *parent);

    void setText(const QString &text);

signals:
    void sig_close();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *createRing();
    QWidget *createMovie();

    KLiteProgressRingGroup *m_ringGroup = nullptr;
    bool m_fittingRing = false;
};
