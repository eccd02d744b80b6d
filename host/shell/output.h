#pragma once

#include <QJsonObject>

// Standard output carries results and events only, one a line and at once, each once the journals
// hold what this process logged and posted before it.
namespace shell {

void printLine(const QByteArray &line);
void printJson(const QJsonObject &object);
// To standard error.
void printProblem(const QString &problem);

} // namespace shell
