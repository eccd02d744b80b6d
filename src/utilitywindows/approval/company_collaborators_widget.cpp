#include "utilitywindows/approval/company_collaborators_widget.h"

#include <ozmlite/widgets/lite_style.h>

void KNuvShareCompanyCollaboratorsWidget::fileInfoChanged(const QJsonObject &fileInfo)
{
    const QString fileId = fileIdFrom(fileInfo);
    if (fileId.isEmpty())
        return;
    m_url = companyFileUrl(fileId, "corpApprove");
    startLoad();
    m_pageSize = getDefaultSize();
}

void KNuvShareCompanyCollaboratorsWidget::init()
{
    initPlainContent();
}

QSize KNuvShareCompanyCollaboratorsWidget::getDefaultSize() const
{
    return KLiteStyle::dpiScaledSize(450, 500);
}
