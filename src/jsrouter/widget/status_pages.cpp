#include "jsrouter/widget/status_pages.h"

#include "core/skin.h"
#include "core/widget_helpers.h"
#include "core/widgets/loading_rotate_widget.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_clickable_label.h>
#include <ozmlite/widgets/lite_style.h>

#include <QVBoxLayout>

namespace JsEnvirionment {
namespace {

struct Row
{
    QWidget *widget;
    int spaceBelow;
};

void stackInMiddle(QWidget *page, std::initializer_list<Row> rows)
{
    auto *layout = new QVBoxLayout(page);
    KDrawHelper::resetLayout(layout);
    layout->addStretch();
    for (const Row &row : rows) {
        layout->addWidget(row.widget, 0, Qt::AlignHCenter);
        layout->addSpacing(KLiteStyle::dpiScaledInt(row.spaceBelow));
    }
    layout->addStretch();
}

void styleLabel(QLabel *label, const QString &themeClass, const QString &property)
{
    label->setFont(KDrawHelper::getFontFromThemeWithDpi(themeClass, property));
    KCloudModuleUtil::setPaletteColor(label, QPalette::WindowText,
                                      KDrawHelper::getColorFromTheme(themeClass, property));
}

template<typename Restyle>
void followSkin(QWidget *page, Restyle restyle)
{
    QObject::connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, page, restyle);
    restyle();
}

} // namespace

void KJsRouterWebWidgetLoadingWidget::initUi()
{
    auto *spinner = new KLoadingRotateWidget(this);
    spinner->setFixedSize(KLiteStyle::dpiScaledSize(64, 64));
    auto *text = new QLabel(tr("Loading"), this);
    stackInMiddle(this, {{spinner, 12}, {text, 0}});

    followSkin(this, [=] {
        spinner->setPixmap(KDrawHelper::loadIcon("circle_loading").pixmap(spinner->size()));
        styleLabel(text, staticMetaObject.className(), KDrawHelper::Prop_Text);
    });
}

void KJsRouterWebWidgetLoadFailedWidget::initUi()
{
    const QString themeClass = staticMetaObject.className();
    auto *image = new QLabel(this);
    image->setFixedSize(KLiteStyle::dpiScaledSize(100, 100));
    auto *text = new QLabel(tr("Load Failed"), this);
    text->setFixedHeight(KLiteStyle::dpiScaledInt(24));
    auto *link = new KLiteClickableLabel(tr("Reload"), this);
    link->setThemeClassName(themeClass + "-LinkLabel");
    link->setFixedHeight(KLiteStyle::dpiScaledInt(22));
    connect(link, &KLiteClickableLabel::labelClicked, this,
            &KJsRouterWebWidgetLoadFailedWidget::sig_reload);
    stackInMiddle(this, {{image, 16}, {text, 4}, {link, 0}});

    followSkin(this, [=] {
        image->setPixmap(KDrawHelper::loadIcon("placeholder_nointernet_100").pixmap(image->size()));
        styleLabel(text, themeClass, KDrawHelper::Prop_Title);
    });
}

} // namespace JsEnvirionment
