#pragma once

#include <QWidget>

class KLiteLabel;
class KLoadingBaseSkeletonWidget;

// Stands in for a share web page while it loads.
class KWebShareLoadingSkeletonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KWebShareLoadingSkeletonWidget(QWidget *parent);

    // Call it when the window's surface has changed.
    void refreshTheme();

signals:
    void sig_close();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_skinChanged();

private:
    QString themeClass() const;

    KLiteLabel *m_titleLabel;
    KLoadingBaseSkeletonWidget *m_skeleton;
};
