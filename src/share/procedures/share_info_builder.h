#pragma once

#include "share/common/share_enum.h"

#include <QCoreApplication>
#include <QJsonObject>

class ThemedTextElider;

// Writes the keys from which the share pages show a file's share state into a procedure's output.
// What the server's answers lack is taken from the procedure's parameters. Made for one use.
class ShareInfoBuilder
{
    Q_DECLARE_TR_FUNCTIONS(KNuvShareProcedureBase)

public:
    ShareInfoBuilder(const QJsonObject &params, QJsonObject &out,
                     const ThemedTextElider &nameElider);

    // For a document that has never been uploaded.
    void describeLocalFile(const QString &localPath);
    // Returns the page that shows this state.
    ShareEnum::PageType describeCloudFile(const QJsonObject &answers);

private:
    void readAnswers(const QJsonObject &answers);
    void writeFileInfo(const QJsonObject &metadata);
    void writeLink(const QJsonObject &answers);
    QJsonObject withEditingFlags(QJsonObject fileInfo) const;

    bool isSecure() const;
    bool hasExpired() const;
    bool canShare() const;
    QString linkUrl() const;
    QString permissionText(const QString &status, const QString &range,
                           const QString &permission) const;
    ShareEnum::PageType choosePage() const;
    QJsonObject texts() const;
    QJsonObject shareButton(ShareEnum::PageType page) const;

    const QJsonObject &m_params;
    QJsonObject &m_out;
    const ThemedTextElider &m_nameElider;

    QJsonObject m_creator;
    QJsonObject m_secureInfo;
    QJsonObject m_group;
    QJsonObject m_rights;
    QJsonObject m_link;
    QString m_fileName;
    QString m_creatorName;
    QString m_corpId;
    QString m_permissionText;
};
