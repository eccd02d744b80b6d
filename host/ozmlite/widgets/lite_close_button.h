#pragma once

#include "lite_button.h"

// The cross in the corner of a window.
class KLiteCloseButton : public KLiteButton
{
    Q_OBJECT

public:
    explicit KLiteCloseButton(QWidget *parent = nullptr);
};
