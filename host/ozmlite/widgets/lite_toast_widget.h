#pragma once

#include "lite_widget_container_window.h"

class QVariantAnimation;

// A message that fades in, stays, fades out and closes itself. Durations are in milliseconds.
class KLiteToastWidget : public KLiteWidgetContainerWindow
{
    Q_OBJECT

public:
    // A message type brings its icon. A status has none of its own: the icon type names it.
    enum MessageType {
        NoMessageType = 0,
        InformationMessage = 1,
        ErrorMessage = 2,
        SuccessMessage = 4,
        StatusMessage = 5,
    };
    enum IconType { NoIcon = 0, SuccessIcon = 1, WaitingIcon = 6 };

    explicit KLiteToastWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

    int showUpDuration() const { return m_showUpDuration; }
    void setShowUpDuration(int duration) { m_showUpDuration = duration; }
    int showStayDuration() const { return m_showStayDuration; }
    void setShowStayDuration(int duration) { m_showStayDuration = duration; }
    int showOffDuration() const { return m_showOffDuration; }
    void setShowOffDuration(int duration) { m_showOffDuration = duration; }

    MessageType messageType() const { return m_messageType; }
    void setMessageType(MessageType type);
    void setIconType(IconType type);

    // The toast is aligned inside the anchor or, without one, its related window or the screen.
    using QWidget::show;
    void show(QWidget *anchor, Qt::Alignment alignment);
    void presetShowAnchor(QWidget *anchor, Qt::Alignment alignment);
    void moveWithAnchor();

    void setVisible(bool visible) override;

protected:
    void prepareContentAnchor() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startPhases();

    int m_showUpDuration = 200;
    int m_showStayDuration = 2500;
    int m_showOffDuration = 300;
    MessageType m_messageType = NoMessageType;
    QPointer<QWidget> m_anchor;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QVariantAnimation *m_phases;
};
