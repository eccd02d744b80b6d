// The signed-in user's identity, and people's pictures.

#include "syncservice/server_json.h"
#include "syncservice/service.h"

#include <desktop/whole_file.h>
#include <pelo/profile.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace syncservice {
namespace {

using namespace nuv::zeph;

constexpr int largestThumbnail = 512;

Answer getUserIdentityInfo(Service &service, const Arguments &)
{
    service.cloud();
    return {{"verify_result", pelo::profile::value("account/verified").toBool() ? "1" : "0"}};
}

// For the real-name page.
Answer verifyUserIdentity(Service &service, const Arguments &arguments)
{
    service.cloud();
    if (arguments["name"].isEmpty())
        throw Refusal{"invalidArgument", "Enter your full name."};
    if (!pelo::profile::setValue("account/verified", true))
        throw Refusal{"serverError", "The verification could not be stored."};
    return respond();
}

// A head and shoulders on a colour of the person's own.
QImage drawAvatar(const QString &personId, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(qHash(personId) * 47 % 360), 120, 210));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0.5, 0.38), 0.18, 0.18);
    painter.drawEllipse(QPointF(0.5, 1.0), 0.36, 0.38);
    painter.end();
    return image;
}

bool storeThumbnail(const QString &path, const GetUserThumbnailArgEntry &entry)
{
    if (entry.checkCache && QFile::exists(path))
        return true;
    pelo::profile::makeFolder(QFileInfo(path).path());
    QByteArray png;
    QBuffer buffer(&png);
    return drawAvatar(text(entry.userId), entry.size).save(&buffer, "PNG")
        && desktop::replaceFile(path, png).isEmpty();
}

void getUserThumbnail(Service &service, const GetUserThumbnailArg &request)
{
    const KCloudUserInfo user = service.user();
    NotifyUserThumbnailArg push;
    for (const GetUserThumbnailArgEntry &entry : request.thumbnailItems) {
        const QString personId = text(entry.userId);
        const QString path = user.thumbnailPath(personId, entry.size);
        const bool isValid = !path.isEmpty() && !personId.contains('/') && entry.size > 0
            && entry.size <= largestThumbnail;
        if (!isValid || !storeThumbnail(path, entry))
            continue;
        UserThumbnail &thumbnail = push.items.emplace_back();
        thumbnail.url = entry.url;
        thumbnail.userId = entry.userId;
        thumbnail.localPath = path.toStdString();
    }
    service.server().push(thumbnailPush, encode(push));
}

const Methods methods = {
    {"getUserIdentityInfo", getUserIdentityInfo},
    {"verifyUserIdentity", verifyUserIdentity},
    {"getUserThumbnail", getUserThumbnail},
};

} // namespace
} // namespace syncservice
