#include "share/procedures/procedure_base.h"

#include "core/conversions.h"
#include "core/log.h"
#include "core/switches.h"
#include "core/widgets/toast_types.h"

using namespace KCloudModuleUtil;

namespace {

constexpr const char *networkErrorText =
    QT_TRANSLATE_NOOP("KNuvShareProcedureBase", "Network exception, please try again later");
constexpr const char *permissionErrorText =
    QT_TRANSLATE_NOOP("KNuvShareProcedureBase", "You do not have enough permission to operate");

constexpr std::pair<const char *, const char *> textsByCode[] = {
    {"permissionDenied", permissionErrorText},
    {"noPermCreateEditLink", permissionErrorText},
    {"fileNotExists",
     QT_TRANSLATE_NOOP("KNuvShareProcedureBase",
                       "The file (folder) does not exist or has been deleted.")},
    {"serverError", networkErrorText},
};

} // namespace

KNuvShareProcedureBase::KNuvShareProcedureBase(const QString &name, QObject *parent)
    : QObject(parent)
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

void KNuvShareProcedureBase::setErrorToast(const QString &text)
{
    m_out["toast"] = QJsonObject{{"toastType", int(ToastType::Error)}, {"text", text}};
}

void KNuvShareProcedureBase::setNetworkErrorToast()
{
    setErrorToast(tr(networkErrorText));
}

void KNuvShareProcedureBase::handleServerResult(const QJsonObject &response,
                                                const QString &defaultError)
{
    const QString code = response["result"].toString();
    if (!response.isEmpty())
        m_error = response["msg"].toString();
    if (code.compare("ok", Qt::CaseInsensitive) == 0)
        return;

    if (m_error.isEmpty())
        m_error = defaultError;
    for (const auto &[knownCode, text] : textsByCode) {
        if (code.compare(knownCode, Qt::CaseInsensitive) == 0)
            m_error = tr(text);
    }
    if (!m_error.isEmpty())
        setErrorToast(m_error);
}

bool KNuvShareProcedureBase::requireResponse(const ServiceReply &reply, const QString &method)
{
    if (reply.usable())
        return true;
    if (reply.delivered()) {
        handleServerResult(reply.response(), tr(networkErrorText));
    } else {
        setError(method + " fail ipc");
        setNetworkErrorToast();
    }
    finishProcedure(false, m_out);
    return false;
}
