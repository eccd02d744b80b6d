#pragma once

#include "lite_theme_supports.h"

#include <QLabel>

// A label with the font and colour of its class's "text". Its text is plain, so that names and
// messages from outside cannot inject markup; call setTextFormat for rich text.
class KLiteLabel : public QLabel, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteLabel(QWidget *parent = nullptr);
    explicit KLiteLabel(const QString &text, QWidget *parent = nullptr);

    // The distance between the lines of a plain text, in pixels; 0 leaves it to the font.
    void setFixedLineHeight(int height);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    KLiteLabel(const QString &text, QWidget *parent, const QString &defaultClass);

    void paintEvent(QPaintEvent *event) override;
    void themeChanged() override;

private:
    int m_lineHeight = 0;
};
