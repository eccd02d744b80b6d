/*
 * Gives other add-ons one shared object that hands sub-theme calls to the KLiteSkin instance and
 * passes on its skinChanged signal.
 */
#include "skin_proxy.h"

#include <ozmlite/widgets/lite_skin.h>

namespace {

class SkinProxy : public KNuvCloudSkinProxy
{
    Q_OBJECT

public:
    SkinProxy()
    {
        connect(KLiteSkin::instance(), &KLiteSkin::skinChanged, this, &SkinProxy::skinChanged);
    }

    void registerSubTheme(const QString &module, const QString &directory, const QString &) override
    {
        liteSkin()->addSubTheme(module, directory);
    }

    void unregisterSubTheme(const QString &module) override { liteSkin()->removeSubTheme(module); }

    KLiteSkin *liteSkin() const override { return KLiteSkin::instance(); }

signals:
    void skinChanged();
};

} // namespace

extern "C" KNuvCloudSkinProxy *getNuvCloudSkinProxy()
{
    // Built at the first call, so skin changes before that are not passed on.
    static SkinProxy proxy;
    return &proxy;
}

#include "skin_addon.moc"
