#pragma once

#include "lite_popup_widget.h"

// A popup with a short text, centred above its anchor, that the pointer passes through.
class KLiteToolTip : public KLitePopupWidget
{
    Q_OBJECT

public:
    explicit KLiteToolTip(QWidget *parent = nullptr);
};
