#pragma once

#include <ozmlite/widgets/lite_button.h>

namespace knuvcloudmodule {

// A button that is just as high as its icon.
class KIconButton : public KLiteButton
{
    Q_OBJECT

public:
    explicit KIconButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QString themeClassName() const override;

private:
    QString m_defaultThemeClass;
};

} // namespace knuvcloudmodule
