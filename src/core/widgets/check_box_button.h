#pragma once

#include "core/widgets/icon_button.h"

// A check box drawn with theme icons.
class KCheckBoxButton : public knuvcloudmodule::KIconButton
{
    Q_OBJECT

public:
    explicit KCheckBoxButton(QWidget *parent = nullptr);

public slots:
    void onChecked(bool checked);
};
