#pragma once

#include "share/webpages/company_share_widget.h"

// The user centre's page on which the collaborators of a company's document are approved.
class KNuvShareCompanyCollaboratorsWidget : public KNuvShareCompanyShareWidget
{
    Q_OBJECT

public:
    using KNuvShareCompanyShareWidget::KNuvShareCompanyShareWidget;

    void fileInfoChanged(const QJsonObject &fileInfo) override;

protected:
    void init() override;
    QSize getDefaultSize() const override;
};
