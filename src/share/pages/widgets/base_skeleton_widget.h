#pragma once

#include <ozmlite/widgets/lite_skeleton_load_widget.h>

// The outline of the share web page.
class KLoadingBaseSkeletonWidget : public KLiteSkeletonLoadWidget
{
    Q_OBJECT

public:
    explicit KLoadingBaseSkeletonWidget(QWidget *parent);

    // Also reads the class's colours anew.
    void setThemeClass(const QString &themeClass);

protected:
    void init() override;
    void buildShape() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_themeClass;
};
