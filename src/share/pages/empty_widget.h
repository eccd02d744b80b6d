#pragma once

#include "share/pages/page_base.h"

// A page of one pixel, for a window that has nothing to show yet.
class KNuvShareEmptyWidget : public KNuvSharePageBase
{
    Q_OBJECT

public:
    using KNuvSharePageBase::KNuvSharePageBase;

    QSize pageSize() const override;
};
