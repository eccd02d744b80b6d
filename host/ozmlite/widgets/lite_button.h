#pragma once

#include "draw_helper.h"
#include "lite_theme_supports.h"

#include <QPushButton>
#include <QStyleOption>

#include <optional>

class QVariantAnimation;

struct KStyleOptionLiteButton : QStyleOptionButton
{
    QString themeClass;
    QFont font;
    QMargins contentsMargins;
    int spacing = 0;
};

// A button drawn from its theme class: an icon, a text and an arrow, each optional. It may also
// hold a layout with children of its own. All lengths are in pixels.
class KLiteButton : public QPushButton, public KLiteThemeSupports
{
    Q_OBJECT

public:
    enum IconPosition { IconLeft = 0, IconRight = 1, IconTop = 2 };
    enum ArrowPosition { ArrowLeft = 0, ArrowRight = 1 };

    // A part that the button does not have is a null rectangle.
    struct PartRects
    {
        QRect icon;
        QRect text;
        QRect arrow;
    };

    explicit KLiteButton(QWidget *parent = nullptr, SizeType sizeType = StandardSize);

    // Until they are set, the margins are the class's "margins".
    void setContentsMargins(int left, int top, int right, int bottom);
    void setContentsMargins(const QMargins &margins);
    int spacing() const;
    void setSpacing(int spacing);
    // Centred in each direction that is not named.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    IconPosition iconPosition() const { return m_iconPosition; }
    void setIconPosition(IconPosition position);

    // The button has an arrow when it has an arrow type or an arrow icon.
    void setArrowType(Qt::ArrowType type);
    QIcon arrowIcon() const { return m_arrowIcon; }
    void setArrowIcon(const QIcon &icon);
    void setArrowSize(const QSize &size);
    ArrowPosition arrowPosition() const { return m_arrowPosition; }
    void setArrowPosition(ArrowPosition position);

    // A combination of KDrawHelper::RoundFlag.
    void setRoundFlag(int flag);
    qreal painterOpacity() const { return m_opacity; }
    void setPainterOpacity(qreal opacity);
    // Lets the button be narrower than its text, which is then elided.
    void setTextAutoElide(bool elide);
    // While waiting, a spinner takes the place of the icon.
    bool hasWaitingStyle() const { return m_waiting; }
    void setWaitingStyle(bool waiting);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void initStyleOption(KStyleOptionLiteButton *option) const;
    virtual PartRects getRect(const KStyleOptionLiteButton *option) const;
    virtual void drawBackground(QPainter *painter, const KStyleOptionLiteButton *option,
                                const QRect &rect);
    virtual void drawIcon(QPainter *painter, const KStyleOptionLiteButton *option,
                          const QRect &rect);
    virtual void drawText(QPainter *painter, const KStyleOptionLiteButton *option,
                          const QRect &rect);

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool hitButton(const QPoint &position) const override;
    void themeChanged() override;

private:
    struct PartSizes;

    PartSizes partSizes(const KStyleOptionLiteButton &option) const;
    int spacing(const QString &effectiveClass) const;
    void drawArrow(QPainter *painter, const KStyleOptionLiteButton &option, const QRect &rect);
    void drawSpinner(QPainter *painter, const KStyleOptionLiteButton &option, const QRect &rect);
    void drawFocusRing(QPainter *painter, const KStyleOptionLiteButton &option);
    void updateSpinner();
    void relayout();

    bool m_ownMargins = false;
    std::optional<int> m_spacing;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    IconPosition m_iconPosition = IconLeft;
    Qt::ArrowType m_arrowType = Qt::NoArrow;
    QIcon m_arrowIcon;
    QSize m_arrowSize;
    ArrowPosition m_arrowPosition = ArrowRight;
    KDrawHelper::KDrawBackGroundExArgs m_backgroundArgs;
    qreal m_opacity = 1;
    bool m_autoElide = false;
    bool m_waiting = false;
    QVariantAnimation *m_spinner = nullptr;
    // Layouts ask for the size hint many times over, and shaping the text is most of its cost.
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable QSize m_measuredTextSize;
};
