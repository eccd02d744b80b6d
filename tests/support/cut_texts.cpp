#include "support/cut_texts.h"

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
        const bool fits = label && label->wordWrap()
            ? child->height() >= child->heightForWidth(child->width())
            : child->width() >= child->sizeHint().width();
        if (!fits)
            cut.append(text);
    }
    return cut;
}
