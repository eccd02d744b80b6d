/*
 * Goes through every widget below the given one and collects the text of each visible button or
 * label whose size falls short of what it asks for.
 */
#include "support/cut_texts.h"

#include <ozmlite/widgets/lite_label.h>

#include <QAbstractButton>
#include <QLabel>

QStringList cutTexts(const QWidget *widget)
{
    QStringList cut;
    for (const QWidget *child : widget->findChildren<QWidget *>()) {
        const auto *button = qobject_cast<const QAbstractButton *>(child);
        const auto *label = qobject_cast<const QLabel *>(child);
        const QString text = button ? button->text() : label ? label->text() : QString();
        if (text.isEmpty() || !child->isVisible())
            continue;
        // A wrapping label whose text needs 48 pixels of height at its present width is cut at 32;
        // anything else is judged by width against its size hint.
        const bool fits = label && label->wordWrap()
            ? child->height() >= child->heightForWidth(child->width())
            : child->width() >= child->sizeHint().width();
        // A label that lays out its lines itself ends in an ellipsis where it has no room left.
        const auto *lite = qobject_cast<const KLiteLabel *>(child);
        const QChar ellipsis(0x2026);
        const bool shortened =
            lite && lite->shownText().endsWith(ellipsis) && !text.endsWith(ellipsis);
        if (!fits || shortened)
            cut.append(text);
    }
    return cut;
}
