#include "share/procedures/procedure_base.h"

#include "core/conversions.h"
#include "core/log.h"
#include "core/share_url_gate.h"
#include "core/switches.h"
#include "share/common/toast_data.h"
#include "share/common/type_tables.h"
#include "share/procedures/share_info_builder.h"
#include "share/procedures/share_urls.h"

#include <QFileInfo>
#include <QUrl>

using namespace KCloudModuleUtil;

namespace {

constexpr int nameWidth = 90;

constexpr const char *networkError =
    QT_TRANSLATE_NOOP("KNuvShareProcedureBase", "Network exception, please try again later");
constexpr const char *permissionErrorText =
    QT_TRANSLATE_NOOP("KNuvShareProcedureBase", "You do not have enough permission to operate");

constexpr std::pair<const char *, const char *> textsByCode[] = {
    {"permissionDenied", permissionErrorText},
    {"noPermCreateEditLink", permissionErrorText},
    {"fileNotExists",
     QT_TRANSLATE_NOOP("KNuvShareProcedureBase",
                       "The file (folder) does not exist or has been deleted.")},
    {"serverError", networkError},
};

} // namespace

bool needProvideWebData(const QJsonObject &params)
{
    return !canUseShareUrlV4(params) && params["provideWebData"].toBool();
}

KNuvShareProcedureBase::KNuvShareProcedureBase(const QString &name, QObject *parent)
    : QObject(parent)
    , m_nameElider(nameWidth, "sharePageTextTheme")
{
    qRegisterMetaType<std::string>();
    setObjectName(name);
}

bool KNuvShareProcedureBase::tryFinishSynchronously(const QString &)
{
    return false;
}

void KNuvShareProcedureBase::setParam(const std::string &paramJson)
{
    m_paramJson = paramJson;
}

void KNuvShareProcedureBase::run(std::string paramJson)
{
    if (acceptParams(stdStringToQString(paramJson)))
        doProcedure();
}

void KNuvShareProcedureBase::startRun()
{
    run(m_paramJson);
}

bool KNuvShareProcedureBase::acceptParams(const QString &paramText)
{
    m_params = stringToJsonObject(paramText);
    const bool isOurs = textParam("action").compare(objectName(), Qt::CaseInsensitive) == 0;
    return require(!paramText.isEmpty(), "param is empty")
        && require(!m_params.isEmpty(), "convertStringToQJson error")
        && require(isOurs, "action not match") && checkParam();
}

bool KNuvShareProcedureBase::require(bool condition, const QString &refusal)
{
    if (!condition) {
        setError(refusal);
        finishProcedure(false, {});
    }
    return condition;
}

bool KNuvShareProcedureBase::isEditableFile() const
{
    return KNuvShare::isEditableSuffix(QFileInfo(textParam("fileName")).suffix());
}

void KNuvShareProcedureBase::echoResetPageSize()
{
    if (isShareCoopV2())
        m_out["resetPageSize"] = textFlagParam("resetPageSize");
}

void KNuvShareProcedureBase::finishProcedure(bool success, const QJsonObject &out)
{
    if (std::exchange(m_isFinished, true))
        return;
    const QJsonObject result = {
        {"action", objectName()},
        {"success", success},
        {"error", m_error},
        {"in", m_params},
        {"out", out},
        {"page", m_page == ShareEnum::Page_RefreshOnly ? "" : KNuvShare::enumToString(m_page)},
        {"isShareError2023", !success && isSyncAssistMode()},
    };
    QString text = jsonObjectToString(result);
    if (text.isEmpty()) {
        // The colon inside the first key is what receivers have always been sent.
        text =
            formatText(R"({"action:":"%1","success":false,"error":"convertQJsonToString error"})",
                       objectName());
    }
    emit sig_procedureFinished(success, qStringToStdString(text));
}

void KNuvShareProcedureBase::setError(const QString &text)
{
    if (!text.isEmpty())
        m_error = text;
}

void KNuvShareProcedureBase::setToast(ToastType type, const QString &text)
{
    m_out["toast"] = KNuvShare::toastData(type, text);
}

void KNuvShareProcedureBase::setErrorToast(const QString &text)
{
    setToast(ToastType::Error, text);
}

QString KNuvShareProcedureBase::networkErrorText()
{
    return tr(networkError);
}

void KNuvShareProcedureBase::setNetworkErrorToast()
{
    setErrorToast(networkErrorText());
}

void KNuvShareProcedureBase::handleServerResult(const QJsonObject &response,
                                                const QString &defaultError)
{
    const QString code = response["result"].toString();
    if (!response.isEmpty())
        m_error = response["msg"].toString();
    if (isCode(code, "ok"))
        return;

    if (m_error.isEmpty())
        m_error = defaultError;
    for (const auto &[knownCode, text] : textsByCode) {
        if (isCode(code, knownCode))
            m_error = tr(text);
    }
    if (!m_error.isEmpty())
        setErrorToast(m_error);
}

void KNuvShareProcedureBase::finishWithFailure(const ServiceReply &reply, const QString &method)
{
    if (reply.delivered()) {
        handleServerResult(reply.response());
    } else {
        setError(method + " fail ipc");
        setNetworkErrorToast();
    }
    finishProcedure(false, m_out);
}

bool KNuvShareProcedureBase::requireResponse(const ServiceReply &reply, const QString &method)
{
    // A garbled answer says nothing that could be shown, so it is no success either.
    if (!reply.readable())
        finishWithFailure(reply, method);
    return reply.readable();
}

bool KNuvShareProcedureBase::requireContent(const ServiceReply &reply, const QString &method)
{
    const bool hasContent = reply.readable() && !reply.response().isEmpty();
    if (!hasContent)
        finishWithFailure(reply, method);
    return hasContent;
}

bool KNuvShareProcedureBase::isCode(const QString &text, const char *code)
{
    return text.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

void KNuvShareProcedureBase::setViolation()
{
    m_page = ShareEnum::Page_Violations;
    m_out["forbidden"] = true;
}

void KNuvShareProcedureBase::setViolationPage(const QString &fileId)
{
    setWebPage("/pcsharefile/shareComponents", fileId, "type=KPCShareForbidden");
}

void KNuvShareProcedureBase::setWebPage(const QString &path, const QString &fileId,
                                        const QString &query)
{
    const QString site = getOnlineDocsBaseUrl();
    if (site.isEmpty())
        return;
    const QString encodedId = QUrl::toPercentEncoding(fileId);
    m_out["web"] = QJsonObject{{"url", formatText("%1%2?fid=%3&%4", site, path, encodedId, query)}};
}

void KNuvShareProcedureBase::buildLocalShareInfo(const QString &localPath)
{
    ShareInfoBuilder(m_params, m_out, m_nameElider).describeLocalFile(localPath);
    if (!isSyncAssistMode())
        m_page = ShareEnum::Page_NoShare;
}

void KNuvShareProcedureBase::buildProvideToWebData(const QJsonObject &answers)
{
    if (!answers.isEmpty())
        m_page = ShareInfoBuilder(m_params, m_out, m_nameElider).describeCloudFile(answers);
}

void KNuvShareProcedureBase::finishWithShareInfo(const ServiceReply &reply, const QString &method)
{
    if (!requireResponse(reply, method))
        return;
    buildProvideToWebData(reply.response());
    finishProcedure(true, m_out);
}
