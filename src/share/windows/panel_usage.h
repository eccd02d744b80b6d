#pragma once

#include "share/windows/window_context.h"

#include <QElapsedTimer>

#include <optional>

// Posts a share window's usage events, with how long it took to open and whether its link is new.
class PanelUsage
{
public:
    explicit PanelUsage(ShareWindowContext &window);

    // The time to open is measured once, from the last request before the first share page.
    void requestArrived();
    void pageShown(ShareEnum::PageType type);

    void report(const QString &type, const QString &action, const QString &operation,
                const QJsonObject &extra);
    void resetLinkState();

    qint64 openCost() const { return m_openCost.value_or(0); }
    bool linkExisted() const { return m_linkState == LinkState::Existed; }

private:
    enum class LinkState { None = -1, Existed = 0, Created = 1 };

    void updateLinkCreateState();

    ShareWindowContext &m_window;
    QElapsedTimer m_sinceRequest;
    std::optional<qint64> m_openCost;
    // Nothing before the first report.
    std::optional<LinkState> m_linkState;
};
