/*
 * Builds the small popup that explains sharing, with a slogan, a button to turn it off and an
 * animation picked by document type. The page that owns it asks isWantedByUser() and
 * hasAnimationFor() before creating it, then passes the file to setFilePath(). Both the question
 * and the refusal go through one setting per user, whose key settingKey() makes.
 */
#include "share/pages/guide_widget.h"

#include "core/stored_settings.h"
#include "share/pages/widgets/page_controls.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/file_filter.h>
#include <ozmlite/widgets/movie_label.h>
#include <pelo/settings.h>

#include <QCoreApplication>
#include <QFileInfo>

using namespace PageControls;

namespace {

// Empty while nobody is signed in, which both callers test before they touch the settings.
QString settingKey()
{
    const QString userId = KZephUtil::instance()->getUserId();
    return userId.isEmpty() ? QString() : KZephUtil::shareGuideKey(userId, "showUserEducation");
}

// Empty without the host's file filter.
QString animationType(const QString &path)
{
    const KFileFilter *filter = KFileFilter::instance();
    if (!filter)
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "Plan.MOTL" and "plan.otl" both give "otl" without asking the filter. A suffix the filter
    // has no type for falls back to the running application's name in lower case.
    if (suffix == "otl" || suffix == "motl")
        return "otl";
    const QString type = filter->getAppTypeFromExt(suffix);
    return (type.isEmpty() ? QCoreApplication::applicationName() : type).toLower();
}

} // namespace

KNuvShareGuideWidget::KNuvShareGuideWidget(const QString &name, QWidget *parent)
    : KNuvSharePageBase(name, parent)
    , m_movieLabel(new KMovieLabel(this))
{
    KLiteLabel *slogan = makeLabel(this, "shareGuidePageInfomLabelTheme", 32,
                                   tr("Update real-time synchronization,edit online together"));
    slogan->setWordWrap(true);
    slogan->setFixedLineHeight(px(14));
    KLiteButton *dismiss =
        makeButton(this, "shareGuidePageCloseButtonTheme", tr("No more reminders"));
    setButtonAction(dismiss, ShareEnum::Action_PageClose);
    connect(dismiss, &KLiteButton::clicked, this, &KNuvShareGuideWidget::slot_noReminder);
    QHBoxLayout *header = makeRow(nullptr, {}, 8);
    header->addWidget(slogan, 1);
    header->addWidget(dismiss);

    m_movieLabel->setFixedSize(px(360, 220));
    QVBoxLayout *column = makeColumn(this, {20, 20, 20, 20}, 8);
    column->addLayout(header);
    column->addWidget(m_movieLabel, 0, Qt::AlignHCenter);
    setFixedSize(KNuvShareGuideWidget::pageSize());
}

std::optional<bool> KNuvShareGuideWidget::isWantedByUser()
{
    const QString key = settingKey();
    if (key.isEmpty())
        return std::nullopt;
    // A user without a stored value counts as not wanting the guide. The text "false" that
    // slot_noReminder() stores also reads back as false, since QVariant converts that word so.
    return pelo::KNUVCloudSettings().value(key, false).toBool();
}

bool KNuvShareGuideWidget::hasAnimationFor(const QString &path)
{
    return QStringList{"nuv", "qz", "vyp", "pdf", "otl"}.contains(animationType(path));
}

QSize KNuvShareGuideWidget::pageSize() const
{
    return px(400, 300);
}

void KNuvShareGuideWidget::setFilePath(const QString &path)
{
    // Type "pdf" loads ":/icons/other/pdf_education.gif". An empty type leaves the label as it
    // was.
    if (const QString type = animationType(path); !type.isEmpty())
        m_movieLabel->setMovieFile(QString(":/icons/other/%1_education.gif").arg(type));
}

void KNuvShareGuideWidget::slot_noReminder()
{
    if (const QString key = settingKey(); !key.isEmpty()) {
        pelo::KNUVCloudSettings settings;
        settings.setValue(key, "false");
        KCloudModuleUtil::storeSettings(settings);
    }
    emit sig_noReminderClicked();
    close();
}
