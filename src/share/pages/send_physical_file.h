#pragma once

#include "share/pages/page_base.h"

class KLiteButton;
class KLiteLabel;

// Shown after the file manager was opened at the document, whose full path is the "fname" of
// "fileInfo".
class KNuvShareSendPhysicalFile : public KNuvSharePageBase
{
    Q_OBJECT

public:
    KNuvShareSendPhysicalFile(const QString &name, QWidget *parent);

    QSize pageSize() const override;
    void onPageShow() override;
    void fileInfoChanged(const QJsonObject &fileInfo) override;

protected:
    bool closesOnEscape() const override { return true; }

private slots:
    void slot_sendFileClicked();

private:
    QWidget *createTitleBar();
    QWidget *createNotice();
    QWidget *createFileBox();
    QWidget *createFinishRow();

    KLiteLabel *m_folderLabel = nullptr;
    KLiteLabel *m_fileNameLabel = nullptr;
    KLiteButton *m_openButton = nullptr;
};
