#pragma once

#include <zeph/wire.h>

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <vector>

namespace syncservice {

// Draws people's pictures and writes them to the disk, on a thread of its own, so that the
// service goes on answering while it draws thousands. Requests are drawn one after another, in the
// order they came; each ends in one push of the pictures that are on the disk.
class Thumbnails : public QObject
{
public:
    struct Picture
    {
        nuv::zeph::GetUserThumbnailArgEntry entry;
        QString path;
    };
    // Called on the service's thread, with the pictures that are on the disk.
    using Done = std::function<void(const nuv::zeph::NotifyUserThumbnailArg &push)>;

    Thumbnails();
    // Waits for the picture being drawn, and drops the rest.
    ~Thumbnails() override;

    // The folders of the paths must exist.
    void draw(std::vector<Picture> pictures, Done done);

private:
    std::atomic<bool> m_isStopping = false;
    // Last, so that it is gone before what its work uses.
    QThreadPool m_thread;
};

} // namespace syncservice
