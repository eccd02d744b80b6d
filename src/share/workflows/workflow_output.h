#pragma once

#include "share/common/share_enum.h"

#include <QJsonObject>

// Reading and building the outputs of workflows, and the results of their steps.
namespace WorkFlowOutput {

// What stands under "out": the page's data, or the next action with its data.
QJsonObject dataOf(const QJsonObject &output);
// The parameters that the step ran with.
QJsonObject inputOf(const QJsonObject &output);
QString errorOf(const QJsonObject &output);
ShareEnum::PageType pageOf(const QJsonObject &output);

void insertAll(QJsonObject &target, const QJsonObject &entries);
void addData(QJsonObject &output, const QJsonObject &entries);
void setPage(QJsonObject &output, ShareEnum::PageType page);
void setNextWorkFlow(QJsonObject &output, ShareEnum::PageWorkFlow workFlow);

// An output with nothing but data.
QJsonObject onlyData(const QJsonObject &data);
// An output in the form of a procedure's result, for an action that the workflow served itself.
QJsonObject servedAction(ShareEnum::PageAction action, bool success, const QJsonObject &params,
                         const QJsonObject &data);

// These build data.
QJsonObject nextAction(ShareEnum::PageAction action, QJsonObject otherData = {});
QJsonObject shareButtonState(bool isWaiting);
// While it waits, a click on the button says that loading has failed.
QJsonObject blockedShareButton();
// Nothing for an empty address.
QJsonObject webPage(const QString &address);
QJsonObject centredWebPage(const QString &address);

} // namespace WorkFlowOutput
