#pragma once

#include "share/pages/page_base.h"

#include <optional>

class KMovieLabel;

// The popup of the no-share page that shows first-time users what sharing is.
class KNuvShareGuideWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    KNuvShareGuideWidget(const QString &name, QWidget *parent);

    // Nothing while nobody is signed in.
    static std::optional<bool> isWantedByUser();
    static bool hasAnimationFor(const QString &path);

    QSize pageSize() const override;
    // Chooses the animation for the file's application.
    void setFilePath(const QString &path);

signals:
    void sig_noReminderClicked();

private slots:
    void slot_noReminder();

private:
    KMovieLabel *m_movieLabel;
};
