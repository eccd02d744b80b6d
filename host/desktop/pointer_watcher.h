#pragma once

#include <QPoint>
#include <QTimer>

namespace desktop {

// Follows the pointer over all windows by asking the display, so also while a drag has grabbed it
// and Qt's own idea of the buttons is stale. It knows the left and the right button.
class PointerWatcher : public QObject
{
    Q_OBJECT

public:
    explicit PointerWatcher(QObject *parent = nullptr);

    // False without a display.
    bool start();
    Qt::MouseButtons buttons() const { return m_buttons; }

signals:
    void moved();
    void buttonsChanged(Qt::MouseButtons buttons);

private:
    bool read();
    void poll();

    QTimer m_timer;
    QPoint m_position;
    Qt::MouseButtons m_buttons;
};

} // namespace desktop
