/*
 * Declares a widget of fixed size whose hint is the icon size plus the contents margins.
 */
#pragma once

#include <QIcon>
#include <QWidget>

// Shows an icon, centred, by default 16 by 16.
class KLiteIconWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteIconWidget(QWidget *parent = nullptr);

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    QSize iconSize() const { return m_iconSize; }
    // Taken as given; only the default size goes through the style's DPI scaling.
    void setIconSize(const QSize &size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    QSize m_iconSize;
};
