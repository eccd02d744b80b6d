#include "utilitywindows/accessrecord/file_view_log_title_bar.h"

#include "core/widgets/custom_flat_button.h"
#include "utilitywindows/accessrecord/file_view_log_theme.h"

#include <ozmlite/app/platform.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

using namespace FileViewLogTheme;

FileViewLogTitleBar::FileViewLogTitleBar(QWidget *window, int inset)
    : QWidget(window)
    , m_title(new QLabel(window->windowTitle(), this))
    , m_feedback(new KCustomFlatButton(this))
{
    m_title->setFixedHeight(KLiteStyle::dpiScaledInt(28));

    m_feedback->setText(
        QCoreApplication::translate("KNuvCloudWidget_FileViewLogWidget", "Feedback"));
    m_feedback->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 1, 0, 0));
    m_feedback->setCursor(Qt::PointingHandCursor);
    m_feedback->setVisible(ozmlite::isSupported(ozmlite::Feedback));
    connect(m_feedback, &QAbstractButton::clicked, this, &FileViewLogTitleBar::feedbackClicked);

    auto *close = new KCustomFlatButton(this);
    close->setObjectName("closeButton");
    close->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    close->setIconSize(close->size());
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(KDrawHelper::loadIcon("dialogbox_close_m_16;dialogbox_close_m_16_hover;"
                                         "dialogbox_close_m_16_click;dialogbox_close_m_16_disable",
                                         this));
    connect(close, &QAbstractButton::clicked, this, &FileViewLogTitleBar::closeClicked);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(24, 21, 24, 0)
                               - QMargins(inset, inset, inset, 0));
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addWidget(m_feedback, 0, Qt::AlignVCenter);
    layout->addSpacing(KLiteStyle::dpiScaledInt(16));
    layout->addWidget(close, 0, Qt::AlignVCenter);
}

void FileViewLogTitleBar::applySkin()
{
    styleLabel(m_title, KDrawHelper::Prop_Title, 18, strongText);
    styleButtonText(m_feedback, "feedback", {weakText, mediumText, strongText});
    m_feedback->setFixedSize(
        m_feedback->fontMetrics().size(Qt::TextSingleLine, m_feedback->text()));
}
