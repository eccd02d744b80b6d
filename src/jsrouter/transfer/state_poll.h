#pragma once

#include <QTimer>

namespace JsEnvirionment {

// Asks the sync service once a second how transfers stand, and passes on what it hears.
class StatePoll : public QObject
{
    Q_OBJECT

public:
    // A poll that runs already keeps its rhythm.
    void start();
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void reported(const QString &json);

protected:
    StatePoll();

    virtual void ask() = 0;
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace JsEnvirionment
