/*
 * Draws a row of overlapping round avatars as the icon of a button. setAvatars stores the list and
 * sizes the icon area, and drawIcon paints into it; both must agree on the number of discs,
 * including the extra one that stands for further collaborators.
 */
#include "share/pages/widgets/collaborators_button.h"

#include "share/pages/widgets/page_controls.h"

#include <QPainter>

using namespace PageControls;

namespace {

constexpr int avatarSize = 20;
constexpr int avatarStep = 14;
constexpr int mostAvatars = KNuvShareCollaboratorsButton::mostAvatars;

// Fills the whole square as a border disc, then paints the picture one unit smaller on each side.
// The rim that remains separates an avatar from the one it overlaps.
void drawAvatar(QPainter *painter, const QRect &square, const QIcon &avatar)
{
    const QRect inner = square - px(1, 1, 1, 1);
    QPainterPath disc;
    disc.addEllipse(inner);

    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->fillPath(KDrawHelper::getBoundPath(square, square.width() / 2.0),
                      KDrawHelper::getColorFromTheme("sharePageCollaboratorButtonTheme",
                                                     "avatar-border", Qt::white));
    // A brush gives the picture a smooth edge, which a clip would not.
    const QPixmap picture = avatar.pixmap(square.size());
    if (!picture.isNull()) {
        QBrush brush(picture.toImage().scaled(inner.size(), Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation));
        // A texture brush starts at the painter's origin, not at the shape, so it is moved to the
        // disc; otherwise each avatar would show a shifted, tiled part of its picture.
        brush.setTransform(QTransform::fromTranslate(inner.x(), inner.y()));
        painter->fillPath(disc, brush);
    }
    painter->restore();
}

} // namespace

KNuvShareCollaboratorsButton::KNuvShareCollaboratorsButton(QWidget *parent)
    : KLiteButton(parent, CustomSize)
{
}

void KNuvShareCollaboratorsButton::setAvatars(const QList<QIcon> &avatars)
{
    m_avatars = avatars;
    if (!avatars.isEmpty())
        setIcon(avatars.first());
    // At least one disc, even for an empty list, and at most one more than mostAvatars. Three
    // discs, if allowed, need 20 + 2 * 14 = 48 units.
    const int discs = qBound(1, avatars.size(), mostAvatars + 1);
    setIconSize(px(avatarSize + (discs - 1) * avatarStep, avatarSize));
    adjustSize();
    update();
}

void KNuvShareCollaboratorsButton::drawIcon(QPainter *painter, const KStyleOptionLiteButton *,
                                            const QRect &rect)
{
    QList<QIcon> shown = m_avatars.mid(0, mostAvatars);
    // The extra disc appears only when avatars were left out, which matches the upper bound in
    // setAvatars.
    if (m_avatars.size() > mostAvatars)
        shown.append(KDrawHelper::loadIcon("share_more_collaborator", this));

    QRect square(rect.topLeft(), px(avatarSize, avatarSize));
    for (const QIcon &avatar : shown) {
        drawAvatar(painter, square, avatar);
        // The step is 6 units less than the avatar size, so each disc covers the edge of the one
        // before it.
        square.translate(px(avatarStep), 0);
    }
}
