#pragma once

#include "core/widgets/toast_types.h"
#include "share/common/elide.h"
#include "share/common/share_enum.h"
#include "zephclient/service_reply.h"

#include <QJsonObject>
#include <QObject>

#include <string>

Q_DECLARE_METATYPE(std::string)

// Whether a procedure is to collect "provideToWebData" for the share web page.
bool needProvideWebData(const QJsonObject &params);

// One asynchronous step of the share dialog: it takes JSON parameters, checks them, talks to the
// sync service and ends in exactly one JSON result. Its object name is its LogicAction key. Apart
// from tryFinishSynchronously, it runs on the thread that it has been moved to.
class KNuvShareProcedureBase : public QObject
{
    Q_OBJECT

public:
    KNuvShareProcedureBase(const QString &name, QObject *parent);

    // Called first, on the creating thread. True when the procedure has already given its result.
    virtual bool tryFinishSynchronously(const QString &paramText);

    void setParam(const std::string &paramJson);
    Q_INVOKABLE void run(std::string paramJson);

public slots:
    void startRun();

signals:
    // {"action", "success", "error", "in", "out", "page", "isShareError2023"}
    void sig_procedureFinished(bool success, std::string result);

protected:
    // Reads the parameters, whose "action" is known to match. It ends with require().
    virtual bool checkParam() = 0;
    virtual void doProcedure() = 0;

    // Parses and checks the parameters. When false, the procedure has finished.
    bool acceptParams(const QString &paramText);
    // Returns the condition; unless it holds, finishes with that error.
    bool require(bool condition, const QString &refusal);
    QString textParam(const QString &key) const { return m_params[key].toString(); }
    // For the flags that windows send as the text "true".
    bool textFlagParam(const QString &key) const { return m_params[key].toVariant().toBool(); }
    // Whether a link to params["fileName"] can grant more than reading.
    bool isEditableFile() const;
    // Hands "resetPageSize" on to the windows that read it.
    void echoResetPageSize();

    // Only the first call counts.
    void finishProcedure(bool success, const QJsonObject &out);
    bool isFinished() const { return m_isFinished; }

    // An empty text keeps the previous error.
    void setError(const QString &text);
    void setToast(ToastType type, const QString &text);
    void setErrorToast(const QString &text);
    static QString networkErrorText();
    void setNetworkErrorToast();
    // Turns a refusal by the server into the error and its toast.
    void handleServerResult(const QJsonObject &response,
                            const QString &defaultError = networkErrorText());
    // For a reply to `method` that is not usable: ends with the matching error and toast.
    void finishWithFailure(const ServiceReply &reply, const QString &method);
    // Whether the reply to `method` is usable and its "response" a JSON object, empty or not. When
    // not, the procedure has finished with a toast.
    bool requireResponse(const ServiceReply &reply, const QString &method);
    // As requireResponse, and the object must not be empty either: for answers that are the
    // result itself, such as a new link.
    bool requireContent(const ServiceReply &reply, const QString &method);

    // The server's codes and switch values count in any letter case.
    static bool isCode(const QString &text, const char *code);
    // Whether the code says that the file breaks the rules for sharing.
    static bool isViolation(const QString &code) { return isCode(code, "lightlinkForbid"); }
    void setViolation();
    // Names the web page that explains a violation.
    void setViolationPage(const QString &fileId);
    // Names a page of the online documents' site, if the host knows that site.
    void setWebPage(const QString &path, const QString &fileId, const QString &query);

    // Both fill m_out with the share pages' data, and choose m_page.
    void buildLocalShareInfo(const QString &localPath);
    void buildProvideToWebData(const QJsonObject &answers);
    // For the reply to `method`, which is to hold the share information: builds the pages' data
    // from it, or fails.
    void finishWithShareInfo(const ServiceReply &reply, const QString &method);

    QJsonObject m_params;
    QJsonObject m_out;
    QString m_error;
    ShareEnum::PageType m_page = ShareEnum::Page_RefreshOnly;

private:
    std::string m_paramJson;
    ThemedTextElider m_nameElider;
    bool m_isFinished = false;
};
