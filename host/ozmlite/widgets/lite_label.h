#pragma once

#include "lite_theme_supports.h"

#include <QLabel>

#include <memory>
#include <vector>

class QTextLayout;

// A label with the font and colour of its class's "text". Its text is plain, so that names and
// messages from outside cannot inject markup; call setTextFormat for rich text.
//
// With a fixed line height the label lays its text out itself, once for each width, and never
// grows past its maximum height or its screen: what does not fit there ends in an ellipsis.
class KLiteLabel : public QLabel, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteLabel(QWidget *parent = nullptr);
    explicit KLiteLabel(const QString &text, QWidget *parent = nullptr);
    ~KLiteLabel() override;

    // The distance between the lines of a plain text, in pixels; 0 leaves it to the font.
    void setFixedLineHeight(int height);

    // The text as it is drawn at the label's present size, its lines joined by line separators.
    // Without a fixed line height this is the text.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    KLiteLabel(const QString &text, QWidget *parent, const QString &defaultClass);

    void paintEvent(QPaintEvent *event) override;
    void themeChanged() override;

private:
    struct Lines;
    struct PlainHints;

    bool laysOutItself() const;
    // The lines of the text at this width, as many as fit into the height, laid out once.
    const Lines &linesFor(int width, int heightLimit) const;
    // The height that the text may take at most: the maximum height or the screen's.
    int heightLimit() const;
    // A plain text that the label does not lay out itself, measured as QLabel does; null for
    // other content.
    const PlainHints *plainHints() const;

    int m_lineHeight = 0;
    mutable std::vector<std::shared_ptr<const Lines>> m_laidOut;
};
