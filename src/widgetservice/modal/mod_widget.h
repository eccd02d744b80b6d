#pragma once

#include <QTimer>
#include <QWidget>

// The invisible window that blocks a parent on behalf of a window in another process. The window
// manager activates it whenever the user clicks that parent.
class KModWidget : public QWidget
{
    Q_OBJECT

public:
    KModWidget(QWidget *parent, bool windowModal, bool activateAfterPosChanging);
    ~KModWidget() override;

    void setClientConnected() { m_bClientConnected = true; }
    void onExitWidget();

signals:
    void modWidgetActive();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    void onChangingTimeout();

    QTimer m_changingTimer;
    QRect m_noticedGeometry;
    const bool m_bActivateAfterPosChanging;
    bool m_bChanging = false;
    bool m_bExiting = false;
    bool m_bClientConnected = false;
};
