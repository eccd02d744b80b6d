/*
 * Compares a file's first nine bytes with a fixed signature, so a shorter file never matches.
 */
#include "ozmlite/app/security_document.h"

#include <QFile>
#include <QFileInfo>

bool _ozm_IsSecurityDocFile(const QString &path)
{
    const QByteArray signature = "NUVSECDOC";
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)
        && file.read(signature.size()) == signature;
}
