#pragma once

#include <QString>

// The messenger to which a copied file can be taken.
namespace WeChat {

// Whether the send-file window offers it. The first answer holds for the process, and only the
// first caller learns the id of the configuration module that gave it.
bool isCopyFileButtonSwitchOn(qint64 &configId);

// Opens the installed edition and returns "NAME_VERSION"; empty when none is installed.
QString open();

} // namespace WeChat
