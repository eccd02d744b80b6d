#pragma once

#include <QObject>
#include <QPointer>

class KLiteSkin;
class KNuvCloudSkinProxy;

// The module's contact with the suite's look. Its first use installs the module's translations,
// resources and theme classes, so call instance() before building a window.
class KNuvCloudSkin : public QObject
{
    Q_OBJECT

public:
    static KNuvCloudSkin *instance();

    // Without the skin add-on these are empty, false and null.
    QString currentSkinName() const;
    bool isDarkSkin() const;
    KLiteSkin *liteSkin() const;

signals:
    void skinChanged();

public slots:
    // Undoes the set-up. The queries keep working.
    void onAppAboutToQuit();

private:
    KNuvCloudSkin();
    ~KNuvCloudSkin() override;

    KNuvCloudSkinProxy *m_skinProxy = nullptr;
    QPointer<QObject> m_morphManager;
};
