#pragma once

#include "core/widgets/screen_keeper.h"
#include "widgetservice/widget_logic.h"

#include <knuvcloudmodule/widget_event_filter.h>

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

#include <type_traits>

class KLiteContentDlg;

// A dialog of class T that builds its content once, just before it is first shown.
template<typename T>
class KNuvWidgetBase : public T
{
public:
    using T::T;

    void setVisible(bool visible) override
    {
        if (visible && !m_firstShown) {
            m_firstShown = true;
            delayInitUi();
        }
        T::setVisible(visible);
    }

protected:
    virtual void delayInitUi() = 0;

private:
    bool m_firstShown = false;
};

// The base of the widget service's windows. A window sets its close result and calls close():
// done(), accept() and reject() send no close event, and so report nothing.
template<typename T>
class KNuvCloudWidgetBase : public KNuvWidgetBase<T>, public KNuvCloudWidgetLogic
{
public:
    // Further arguments, such as window flags, go to T's constructor.
    template<typename... DialogArgs>
    KNuvCloudWidgetBase(QWidget *parent, const QVariantMap &args, DialogArgs... dialogArgs)
        : KNuvWidgetBase<T>(parent, dialogArgs...)
        , KNuvCloudWidgetLogic(args)
    {
    }

protected:
    // The windows of the KLiteContentDlg family set themselves up, filters included, in init().
    void delayInitUi() override
    {
        if constexpr (std::is_base_of_v<KLiteContentDlg, T>)
            this->init();
        else
            installWindowFilters();
    }

    bool willBeEmbedded() const { return this->property("willBeEmbedded").toBool(); }

    // Esc closes the window and a drag moves it, unless it is to be embedded; and wherever it is
    // placed, it stays on its screen.
    void installWindowFilters()
    {
        if (willBeEmbedded())
            return;
        new KWidgetEventFilter_CloseByEsc(this, this);
        new KWidgetEventFilter_MoveByMouse(this, this);
        new ScreenKeeper(this);
    }

    // A dialog would reject itself on Esc, which sends no close event and so reports no result:
    // the Esc filter closes the window instead, and an embedded one leaves the key to its parent.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            event->ignore();
        else
            T::keyPressEvent(event);
    }

    // An override calls this last: the caller's result function may have deleted the window.
    void closeEvent(QCloseEvent *event) override
    {
        // A window that is deleted on close can be closed again before it is gone.
        if (m_isClosedForGood)
            return;
        m_isClosedForGood = this->testAttribute(Qt::WA_DeleteOnClose);

        const QPointer<QWidget> self(this);
        unRegisterWidgetProperty();
        this->hide();
        notifyWidgetCloseResult();
        if (self)
            T::closeEvent(event);
    }

private:
    bool m_isClosedForGood = false;
};
