#include "shell/output.h"

#include <QJsonDocument>

#include <cstdio>

namespace shell {

void printLine(const QByteArray &line)
{
    std::puts(line.constData());
    std::fflush(stdout);
}

void printJson(const QJsonObject &object)
{
    printLine(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void printProblem(const QString &problem)
{
    std::fprintf(stderr, "nuvhost: %s\n", qUtf8Printable(problem));
}

} // namespace shell
