#pragma once

#include "widgetservice/widget_base.h"

// The base of the utility windows that draw their own frame on a plain dialog. They close when the
// user signs out, and are deleted when they close.
class FramelessWindow : public KNuvCloudWidgetBase<QDialog>
{
public:
    using KNuvCloudWidgetBase::KNuvCloudWidgetBase;

protected:
    // Overrides call this first.
    void delayInitUi() override;
    void handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &) override {}
    void moveEvent(QMoveEvent *event) override;

    virtual void slot_skinChanged() { update(); }
    virtual void closeAtSignOut() { close(); }

    QString themeClass() const { return metaObject()->className(); }
    // In pixels.
    int scaledHint(const QString &property, int defaultHint) const;

private:
    void slot_loginStatusChanged(bool isLoggedIn);
};
