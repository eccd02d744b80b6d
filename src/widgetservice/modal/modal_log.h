#pragma once

#include <QString>

void writeModalLog(const QString &text);

// Whether the frequent lines about the stacking order are wanted. Read once.
bool isModalWindowLogEnabled();
