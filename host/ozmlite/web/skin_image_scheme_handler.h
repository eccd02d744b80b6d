#pragma once

#include "ozmlite/web/scheme.h"

#include <QIcon>

#include <functional>

// Serves the theme's images to pages. The segments name entries of the theme, never files:
//   skinimg://skin/icon/AREA/WIDTH/HEIGHT/NAME/false      an icon
//   skinimg://skin/icon/AREA/WIDTH/HEIGHT/SUFFIX/true     a file type's icon
//   skinimg://skin/prop/CLASS/PROPERTY                    an image of a theme class
class KSkinImageSchemeHandler : public KxWebViewSchemeHandler
{
public:
    using FileIconSource = std::function<QIcon(const QString &suffix)>;

    explicit KSkinImageSchemeHandler(FileIconSource fileIcon, QObject *parent = nullptr);

    QImage image(const QUrl &url) const override;

private:
    FileIconSource m_fileIcon;
};
