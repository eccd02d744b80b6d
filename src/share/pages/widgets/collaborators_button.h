#pragma once

#include <ozmlite/widgets/lite_button.h>

// A button whose icon is a row of overlapping round avatars: up to four, then one for "more".
class KNuvShareCollaboratorsButton : public KLiteButton
{
    Q_OBJECT

public:
    static constexpr int mostAvatars = 4;

    explicit KNuvShareCollaboratorsButton(QWidget *parent);

    // Any beyond the first mostAvatars only tell that there are more.
    void setAvatars(const QList<QIcon> &avatars);

protected:
    void drawIcon(QPainter *painter, const KStyleOptionLiteButton *option,
                  const QRect &rect) override;

private:
    QList<QIcon> m_avatars;
};
