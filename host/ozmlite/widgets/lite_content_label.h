#pragma once

#include "lite_theme_supports.h"

#include <QIcon>
#include <QWidget>

class KLiteIconWidget;
class KLiteLabel;

// An optional icon and a plain text beside it, in the "text" of the theme class.
class KLiteContentLabel : public QWidget, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteContentLabel(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    KLiteLabel *textLabel() const { return m_label; }
    // Wraps the text at this many pixels.
    void setTextAreaWidth(int width);

    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QSize iconSize() const;
    void setIconSize(const QSize &size);

    int spacing() const;
    void setSpacing(int spacing);

protected:
    void themeChanged() override;

private:
    KLiteIconWidget *m_iconWidget;
    KLiteLabel *m_label;
};
