#pragma once

#include <QPointer>
#include <QWidget>

// Sets a frameless window off from what lies behind it, without changing its geometry. With a
// compositor this is a window of its own that follows the host and casts a shadow; without one, a
// plain line along the inside of the host's edge. It never takes input.
class KLiteShadowBorder : public QWidget
{
    Q_OBJECT

public:
    // `outlined` draws the line under a compositor too. Width and radius are in pixels.
    KLiteShadowBorder(QWidget *host, QWidget *parent, bool outlined, int shadowWidth,
                      const QString &themeClass = {});

    int radius() const { return m_radius; }
    void setRadius(int radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followHost();
    void showWithHost();

    QPointer<QWidget> m_host;
    bool m_outlined;
    int m_shadowWidth;
    QString m_themeClass;
    int m_radius = 0;
    bool m_wanted = false;
};
