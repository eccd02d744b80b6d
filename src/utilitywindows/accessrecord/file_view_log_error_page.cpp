#include "utilitywindows/accessrecord/file_view_log_error_page.h"

#include "core/widgets/custom_flat_button.h"
#include "utilitywindows/accessrecord/file_view_log_theme.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace FileViewLogTheme;

FileViewLogErrorPage::FileViewLogErrorPage(QWidget *parent, int bottomMargin)
    : QWidget(parent)
    , m_text(new QLabel(this))
    , m_reload(new KCustomFlatButton(this))
{
    auto *icon = new KLiteIconWidget(this);
    icon->setIcon(KDrawHelper::loadIcon("access_record_load_error", this));
    icon->setIconSize(KLiteStyle::dpiScaledSize(160, 120));

    m_text->setText(QCoreApplication::translate("KNuvCloudWidget_FileViewLogWidget",
                                                "Failed to load, please try again later"));
    m_text->setFixedHeight(KLiteStyle::dpiScaledInt(20));
    m_text->setAlignment(Qt::AlignCenter);

    m_reload->setText(
        QCoreApplication::translate("KNuvCloudWidget_FileViewLogWidget", "Retry by refreshing"));
    m_reload->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 1, 0, 0));
    connect(m_reload, &QAbstractButton::clicked, this, &FileViewLogErrorPage::reloadClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(KLiteStyle::dpiScaledInt(8));
    layout->setContentsMargins(0, 0, 0, bottomMargin);
    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addWidget(m_reload, 0, Qt::AlignHCenter);
    layout->addStretch();
    applySkin();
}

void FileViewLogErrorPage::applySkin()
{
    constexpr auto scaled = KLiteStyle::dpiScaledInt;
    styleLabel(m_text, "errorText", 12, weakText);
    styleButtonText(m_reload, "errorReloadBtn", {mediumText, strongText, strongText});

    const QColor line(54, 66, 90, 77);
    const StateColors border = stateColors("errorReloadBtn-border", {line, line, line});
    m_reload->setBorderColors(border.normal, border.hover, border.pressed, {});
    const StateColors fill = stateColors(
        "errorReloadBtn-background", {Qt::white, QColor(241, 243, 245), QColor(139, 151, 175, 77)});
    m_reload->setBackgroundColors(fill.normal, fill.hover, fill.pressed, {});

    m_reload->setBorderWidth(
        KDrawHelper::getHintFromTheme(themeClass, "errorReloadBtn-border", scaled(1)));
    m_reload->setRadius(
        KDrawHelper::getHintFromTheme(themeClass, "errorReloadBtn-borderRedius", scaled(4)));
    m_reload->setFixedSize(m_reload->fontMetrics().horizontalAdvance(m_reload->text()) + scaled(24),
                           scaled(24));
}
