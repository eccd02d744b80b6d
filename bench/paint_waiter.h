#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Runs `open`, and returns the window once it has painted a widget of that name. The share window
// is a dot until its data has come, so a dot does not count.
class PaintWaiter : public QObject
{
public:
    explicit PaintWaiter(const QString &widgetName);

    // Null when nothing was painted within the limit.
    QWidget *wait(const std::function<void()> &open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QString m_widgetName;
    QWidget *m_window = nullptr;
};
