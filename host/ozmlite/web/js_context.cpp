/*
 * Holds the arguments of a page's call as Qt variants and its answer as a JsonCpp object,
 * converting each value as it is set.
 */
#include "ozmlite/web/js_context.h"

#include "ozmlite/app/json_helper.h"

KxWebViewJSContext::KxWebViewJSContext(const QJsonObject &arguments, const QUrl &pageUrl)
    : m_arguments(arguments.toVariantMap())
    , m_pageUrl(pageUrl)
{
}

QVariant KxWebViewJSContext::getValue(const QString &key, const QVariant &defaultValue) const
{
    // The default stands in only for a missing key; a key that the page set to null gives that
    // null.
    return m_arguments.value(key, defaultValue);
}

QVariantList KxWebViewJSContext::getArray(const QString &key) const
{
    // A missing key, or a value that is no list, gives an empty list.
    return m_arguments.value(key).toList();
}

void KxWebViewJSContext::setResult(const QString &key, const QJsonValue &value)
{
    m_result[key.toStdString()] = JsonHelper::convertQJsonToJsonCpp(value);
}

void KxWebViewJSContext::setResults(const QJsonObject &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        setResult(it.key(), *it);
}

void KxWebViewJSContext::setStatus(const QString &callStatus)
{
    setResult(g_str_callstatus, callStatus);
}

void KxWebViewJSContext::setOk()
{
    setStatus(g_str_ok);
}

void KxWebViewJSContext::setError(const QString &message)
{
    setStatus(g_str_error);
    setResult(g_str_errormsg, message);
}
