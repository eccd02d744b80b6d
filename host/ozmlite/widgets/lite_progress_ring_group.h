#pragma once

#include <QWidget>

class KLiteLabel;
class KLiteProgressRing;

// A progress ring with a plain text below it.
class KLiteProgressRingGroup : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteProgressRingGroup(QWidget *parent = nullptr);

    KLiteProgressRing *ring() const { return m_ring; }
    QString text() const;
    void setText(const QString &text);
    void setSpacing(int spacing);

private:
    KLiteProgressRing *m_ring;
    KLiteLabel *m_label;
};
