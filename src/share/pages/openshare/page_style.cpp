/*
 * Gives the parts of the page one source of names and basic widgets, by putting the page's class
 * or a fixed prefix before the name of a part.
 */
#include "share/pages/openshare/page_style.h"

#include "core/widget_helpers.h"
#include "share/pages/widgets/page_controls.h"

#include <ozmlite/widgets/lite_sperator_widget.h>

#include <QCoreApplication>

using namespace PageControls;

namespace OpenShare {

// translate() returns the source text itself when the context has no entry for it.
QString tr(const char *source)
{
    return QCoreApplication::translate(pageClass, source);
}

QString theme(const char *part)
{
    return QString(pageClass) + '_' + part;
}

void setSpyName(QWidget *widget, const char *part)
{
    widget->setProperty(KLiteUi::Prop_QtSpyName,
                        QString("nuv_cloud_widget_open_share_widget_") + part);
}

KLiteButton *makeCardRow(QWidget *parent, const char *themePart, const char *spyName,
                         const QString &iconName, const QString &text)
{
    KLiteButton *row = makeButton(parent, theme(themePart), text);
    setSpyName(row, spyName);
    setIcon(row, iconName, 16);
    row->setAlignment(Qt::AlignLeft);
    row->setTextAutoElide(true);
    row->setFixedHeight(px(rowHeight));
    row->setMaximumWidth(px(336));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stretch comes first, so whatever a caller appends ends up at the right edge; the icons
    // of the share ways are inserted before it instead.
    makeRow(row, {}, 8)->addStretch();
    return row;
}

void styleCaption(QWidget *label, const QString &property)
{
    // The label must already have a parent, whose font goes into the theme lookup.
    QFont font = KDrawHelper::getFontFromTheme(pageClass, property, label->parentWidget()->font());
    font.setBold(true);
    label->setFont(font);
    KCloudModuleUtil::setPaletteColor(
        label, QPalette::WindowText,
        KDrawHelper::getColorFromTheme(pageClass, property, QColor(13, 13, 13, 230)));
}

QWidget *makeSeparator(QWidget *parent)
{
    auto *separator = new KLiteSperatorWidget(parent);
    separator->applyThemeClass(theme("speratorWidget"));
    return separator;
}

} // namespace OpenShare
