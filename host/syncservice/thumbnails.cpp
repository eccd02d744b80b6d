/*
 * Draws pictures on a single worker thread, writes them as PNG files and hands the finished list
 * back to the object's own thread. Pictures that could not be written are left out, and the
 * callback runs even if none remain.
 */
#include "syncservice/thumbnails.h"

#include <desktop/whole_file.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace syncservice {
namespace {

// A head and shoulders on a colour of the person's own.
QImage drawAvatar(const QString &personId, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // The colour follows from the id alone, so a person keeps it: a hash of 10 gives hue 470 % 360
    // = 110.
    image.fill(QColor::fromHsv(int(qHash(personId) * 47 % 360), 120, 210));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here the picture is 1 by 1 whatever its size. The shoulders are centred on the lower
    // edge, so only their upper half shows, from 0.62 down, just below the head's end at 0.56.
    painter.scale(size, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0.5, 0.38), 0.18, 0.18);
    painter.drawEllipse(QPointF(0.5, 1.0), 0.36, 0.38);
    painter.end();
    return image;
}

bool store(const Thumbnails::Picture &picture)
{
    if (picture.entry.checkCache && QFile::exists(picture.path))
        return true;
    QByteArray png;
    QBuffer buffer(&png);
    return drawAvatar(QString::fromStdString(picture.entry.userId), picture.entry.size)
               .save(&buffer, "PNG")
        && desktop::replaceFile(picture.path, png).isEmpty();
}

} // namespace

Thumbnails::Thumbnails()
{
    m_thread.setMaxThreadCount(1);
}

Thumbnails::~Thumbnails()
{
    // Set before waiting, or the wait would last until every queued picture was drawn.
    m_isStopping = true;
    m_thread.waitForDone();
}

void Thumbnails::draw(std::vector<Picture> pictures, Done done)
{
    m_thread.start([this, pictures = std::move(pictures), done = std::move(done)] {
        nuv::zeph::NotifyUserThumbnailArg push;
        for (const Picture &picture : pictures) {
            if (m_isStopping)
                return;
            if (!store(picture))
                continue;
            nuv::zeph::UserThumbnail &thumbnail = push.items.emplace_back();
            thumbnail.url = picture.entry.url;
            thumbnail.userId = picture.entry.userId;
            thumbnail.localPath = picture.path.toStdString();
        }
        // Dropped if the service is gone by then.
        QMetaObject::invokeMethod(
            this, [done, push = std::move(push)] { done(push); }, Qt::QueuedConnection);
    });
}

} // namespace syncservice
