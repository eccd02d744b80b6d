#pragma once

#include "share/pages/page_base.h"
#include "support/fixture.h"

#include <QAbstractButton>

// Watches a page as its window does, and works it as a user does.
class PageProbe : public QObject
{
public:
    explicit PageProbe(KNuvSharePageBase *page);

    // At its page size.
    void show();

    // By object name, by the end of its spy name, or by its text or accessible name.
    QAbstractButton *button(const QString &name) const;
    // With the pointer; fails the test unless the button can be seen.
    void click(const QString &name) const;
    // Of all visible labels and buttons.
    QStringList texts() const;

    // What has happened since the last call: each page action by its key, and each usage report
    // as "type/action/operation".
    QStringList takeEvents() { return std::exchange(m_events, {}); }
    [[nodiscard]] bool waitFor(const QString &event) const;
    QJsonObject lastMessage() const { return m_message; }
    QJsonObject lastData() const { return m_message["trigger"]["data"].toObject(); }
    QJsonObject lastExtra() const { return m_extra; }

private:
    KNuvSharePageBase *m_page;
    QStringList m_events;
    QJsonObject m_message;
    QJsonObject m_extra;
};

void useClassicShareDialog();

// What the windows give the no-share, receive and personal pages.
QJsonObject linkPageData();
