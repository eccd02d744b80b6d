#pragma once

#include <QVariant>

// A widget that builds its content in initUi(), once, just before it is first shown.
template<class Widget>
class KLiteUiDelayInit : public Widget
{
public:
    using Widget::Widget;

    void setVisible(bool visible) override
    {
        if (visible && !m_initialized) {
            m_initialized = true;
            this->setProperty("_initializing_", true);
            initUi();
            this->setProperty("_initializing_", false);
        }
        Widget::setVisible(visible);
    }

protected:
    virtual void initUi() = 0;

private:
    bool m_initialized = false;
};
