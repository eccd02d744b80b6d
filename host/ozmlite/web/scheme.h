#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>

inline constexpr char skinImageScheme[] = "skinimg";

// Supplies the images of a custom URL scheme.
class KxWebViewSchemeHandler : public QObject
{
public:
    using QObject::QObject;

    // A null image fails the request.
    virtual QImage image(const QUrl &url) const = 0;
};

struct KxWebViewScheme
{
    QString name;
    // The one host that is served, or empty for any.
    QString domain;
    KxWebViewSchemeHandler *handler = nullptr;
};
