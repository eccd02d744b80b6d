#include "share/pages/page_base.h"

#include "core/log.h"
#include "core/skin.h"
#include "core/switches.h"
#include "core/widgets/toast_manager.h"
#include "share/common/type_tables.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/file_filter.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>
#include <ozmlite/widgets/lite_theme_supports.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

QJsonObject handlerArgument(const QString &key, const QJsonValue &value)
{
    if (value.isString() || value.isBool() || value.isDouble())
        return {{key, value}};
    return value.toObject();
}

QIcon registeredFileIcon(const QString &suffix)
{
    const KFileTypeService *fileTypes = KCoreApplication::getFileTypeService();
    if (!fileTypes || QStringList{"dbt", "uof", "tabulo", "ofd"}.contains(suffix))
        return {};
    const QString path = fileTypes->iconFilePath(suffix);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

// The same few keys come with every page data, twice for each page, and the table is long. Callers
// may send any keys, of any length, so only so many bytes of them are kept. Pages live on the GUI
// thread.
bool isPageDataKey(const QString &key)
{
    constexpr qint64 bytesKept = 32 * 1024;
    // A key's characters, and what the table and the text take besides.
    const qint64 bytes = 2 * qint64(key.size()) + 64;
    static QHash<QString, bool> known;
    static qint64 keptBytes = 0;
    if (const auto entry = known.constFind(key); entry != known.cend())
        return *entry;
    const bool isKey = KNuvShare::isSharePageDataKey(key);
    if (bytes > bytesKept)
        return isKey;
    if (keptBytes + bytes > bytesKept) {
        known.clear();
        keptBytes = 0;
    }
    keptBytes += bytes;
    known.insert(key, isKey);
    return isKey;
}

} // namespace

KNuvSharePageBase::KNuvSharePageBase(const QString &pageName, QWidget *parent)
    : QWidget(parent)
    , m_themeClass("sharePageTheme")
{
    setObjectName(pageName);
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            qOverload<>(&QWidget::update));
}

void KNuvSharePageBase::clearThemeClass()
{
    m_themeClass.clear();
    update();
}

void KNuvSharePageBase::setPageData(const QJsonObject &data)
{
    if (data.isEmpty() || !canSetPageData(data))
        return;
    for (const QString &key : data.keys())
        doRefreshPage(key, data);
}

void KNuvSharePageBase::doRefreshPage(const QString &key, const QJsonObject &data)
{
    if (key.isEmpty())
        return;
    const QJsonValue value = data[key];
    m_pageData.insert(key, value);
    if (!isPageDataKey(key))
        return;

    const QByteArray method = key.toLatin1() + "Changed";
    LOG_SHARE("method: %1", method.constData());
    // "page" is a page-data key without a handler.
    const int handler = metaObject()->indexOfMethod(method + "(QJsonObject)");
    if (handler >= 0)
        metaObject()->method(handler).invoke(this, Q_ARG(QJsonObject, handlerArgument(key, value)));
}

QSize KNuvSharePageBase::sizeHint() const
{
    const QSize size = pageSize();
    return size.isValid() ? size : QWidget::sizeHint();
}

void KNuvSharePageBase::pageActionTriggered(const QString &action, const QJsonObject &data)
{
    if (action.isEmpty())
        return;
    QJsonObject trigger{{"action", action}};
    if (!data.isEmpty())
        trigger.insert("data", data);
    m_pageData.insert("trigger", trigger);
    m_pageData.insert("page", objectName());
    // A copy, because the window may answer with new page data before it has read the message.
    emit sig_pageAction(QJsonObject(m_pageData));
}

void KNuvSharePageBase::pageActionTriggered(ShareEnum::PageAction action, const QJsonObject &data)
{
    pageActionTriggered(KNuvShare::enumToString(action), data);
}

void KNuvSharePageBase::pageButtonTriggered(QAbstractButton *button, const QJsonObject &data)
{
    if (button)
        pageActionTriggered(button->property(actionProperty).toString(), data);
}

void KNuvSharePageBase::linkToastAction(const QString &action, const QJsonObject &data)
{
    handleLinkToastAction(action, data);
    pageActionTriggered(action, data);
}

void KNuvSharePageBase::slot_close()
{
    pageActionTriggered(ShareEnum::Action_PageClose);
}

void KNuvSharePageBase::setButtonAction(QAbstractButton *button, ShareEnum::PageAction action)
{
    button->setProperty(actionProperty, KNuvShare::enumToString(action));
}

void KNuvSharePageBase::registerButton(QWidget *button, const QString &name)
{
    if (m_buttons.value(button->objectName()) == button)
        m_buttons.remove(button->objectName());
    button->setObjectName(name);
    m_buttons.insert(name, button);
}

bool KNuvSharePageBase::takeFirstShow()
{
    return !std::exchange(m_showReported, true);
}

void KNuvSharePageBase::reportShowOnce(const QString &type, const QJsonObject &extra)
{
    if (takeFirstShow())
        emit sig_dcInfoReport(type, "show", {}, extra);
}

QIcon KNuvSharePageBase::getFileIcon(const QString &filePath) const
{
    const QFileInfo file(filePath);
    const QString suffix = file.suffix().toLower();
    QIcon icon = registeredFileIcon(suffix);
    if (icon.isNull())
        icon = KDrawHelper::loadFileIconBySuffix(suffix);
    if (icon.isNull())
        icon = KDrawHelper::loadIcon(file);
    if (icon.isNull())
        icon = KDrawHelper::loadFileIconByType(QCoreApplication::applicationName().toLower());
    return icon.isNull() ? KDrawHelper::loadIcon("FileMiss", this) : icon;
}

void KNuvSharePageBase::toastChanged(const QJsonObject &toast)
{
    LOG_SHARE();
    const auto type = static_cast<ToastType>(toast["toastType"].toInt());
    const QString text = toast["text"].toString();
    const QString clickText = toast["clickText"].toString();
    const QPoint offset = KLiteStyle::dpiScaledPoint(0, 24);
    const bool syncAssist = KCloudModuleUtil::isSyncAssistMode();
    constexpr int duration = KToastManager::defaultDuration;

    if (!clickText.isEmpty()) {
        KToastManager::instance()->showLinkToast(type, ToastLinkMode::Single, text, clickText, this,
                                                 "linkToastAction", toast["trigger"].toObject(),
                                                 this, duration, Qt::Tool, offset);
    } else if (text.isEmpty()) {
        return;
    } else if (syncAssist && m_pageType == ShareEnum::Page_Loading) {
        KToastManager::instance()->showToast(type, text, window(), duration, Qt::Tool,
                                             KLiteStyle::dpiScaledPoint(0, -161));
    } else if (syncAssist && !toast["toastPosInParent"].toBool()) {
        emit sig_showToast(int(type), text, offset);
    } else {
        KToastManager::instance()->showToast(type, text, this, duration, Qt::Tool, offset);
    }
}

void KNuvSharePageBase::disableButtonChanged(const QJsonObject &buttons)
{
    LOG_SHARE();
    if (buttons.isEmpty())
        return;
    const QJsonArray disabled = buttons["list"].toArray();
    for (auto entry = m_buttons.cbegin(); entry != m_buttons.cend(); ++entry) {
        if (QWidget *button = entry.value())
            button->setDisabled(disabled.contains(entry.key()));
    }
}

void KNuvSharePageBase::paintEvent(QPaintEvent *)
{
    const QString themeClass = KLiteThemeSupports::adjustThemeClassForSurface(m_themeClass, this);
    if (!KDrawHelper::hasThemeClass(themeClass))
        return;
    QStyleOption option;
    option.initFrom(this);
    KDrawHelper::KDrawBackGroundExArgs args;
    args.skipBorder = m_backgroundExFlag && KCloudModuleUtil::isSyncAssistMode();
    QPainter painter(this);
    KDrawHelper::drawBackGround(&painter, rect(), themeClass, &option, args);
}

// No key travels on to the window but Escape, where the page has no use for it: the window's own
// Escape then closes it, with its result, wherever the focus is on the page.
void KNuvSharePageBase::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() != Qt::Key_Escape)
        return;
    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    const bool offline = proxy && proxy->isZephOfflineMode();
    if (offline)
        KZephUtil::instance()->notifyAppUpdateCollaborationSwitch(true);
    if (offline || closesOnEscape())
        slot_close();
    else
        event->ignore();
}

void KNuvSharePageBase::textChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::fileInfoChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::collaboratorsChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::linkChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::shareButtonChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::permissionsChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::moreShareChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::sendFileChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::reflectionChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::webChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::sourceChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::windowStyleChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::userAclChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::secureFileChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::localPathChanged(const QJsonObject &)
{
    LOG_SHARE();
}

void KNuvSharePageBase::optionsChanged(const QJsonObject &)
{
    LOG_SHARE();
}
