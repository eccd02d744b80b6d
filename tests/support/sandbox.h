#pragma once

#include <QTemporaryDir>

// A temporary home, runtime directory and profile for this process and those it starts. Made before
// the application object; removed when destroyed.
class Sandbox
{
public:
    Sandbox();

private:
    QTemporaryDir m_root;
};
