#pragma once

#include <QJsonObject>
#include <QUrl>
#include <QVariantMap>

#include <json/value.h>

inline constexpr char g_str_callstatus[] = "callstatus";
inline constexpr char g_str_ok[] = "ok";
inline constexpr char g_str_error[] = "error";
inline constexpr char g_str_errormsg[] = "errormsg";

// One call from a page: its arguments and the answer. The page gets what the result holds when the
// called method returns. A copy may be kept for its arguments.
class KxWebViewJSContext
{
public:
    KxWebViewJSContext() = default;
    explicit KxWebViewJSContext(const QJsonObject &arguments, const QUrl &pageUrl = {});

    // Whole numbers are integers. Nested objects answer both toMap() and toJsonObject().
    const QVariantMap &arguments() const { return m_arguments; }
    QVariant getValue(const QString &key, const QVariant &defaultValue = {}) const;
    QVariantList getArray(const QString &key) const;

    // The address of the document that made the call.
    const QUrl &pageUrl() const { return m_pageUrl; }

    Json::Value &result() { return m_result; }
    const Json::Value &result() const { return m_result; }

    // Each writes into the result, beside what it already holds.
    void setResult(const QString &key, const QJsonValue &value);
    void setResults(const QJsonObject &values);
    void setStatus(const QString &callStatus);
    void setOk();
    void setError(const QString &message);

private:
    QVariantMap m_arguments;
    QUrl m_pageUrl;
    Json::Value m_result{Json::objectValue};
};
