#pragma once

#include <ozmlite/widgets/lite_content_dlg.h>

#include <QJsonObject>

class QLineEdit;

// Asks under what name a document is to be saved in the cloud. After "Save" it stays open, showing
// that the upload runs; closing it cancels.
class SaveDialog : public KLiteContentDlg
{
    Q_OBJECT

public:
    // "title", "subTitle", "uploadText" and "fileName".
    explicit SaveDialog(const QJsonObject &parameters);

    void onLeftButtonClicked() override;

signals:
    void saveRequested(const QString &fileName);
    void activated();

protected:
    void changeEvent(QEvent *event) override;

private:
    QString fileName() const;
    void updateSaveButton();

    QLineEdit *m_nameEdit;
};
