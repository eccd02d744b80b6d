#include "shell/output.h"

#include <pelo/log_writer.h>

#include <QJsonDocument>

#include <cstdio>

namespace shell {

void printLine(const QByteArray &line)
{
    // Whoever reads the line may then look in the journals for what led to it.
    pelo::profile::logWriter::flush();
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
