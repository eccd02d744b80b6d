#pragma once

#include <QStringList>

// What the running host is and can do. All of it may be called from any thread.
namespace ozmlite {

enum Capability : unsigned {
    PlainHttpCloud = 0x8,
    Feedback = 0x40,
    ClassicSharePanel = 0x80,
    PrivateCloud = 0x40000,
    Proofreading = 0x200000,
    AiProofreading = 0x400000,
};

// Whether the host has any of the capabilities.
bool isSupported(unsigned capabilities);

// Starts one of the suite's programs; see pelo::kunsafe::KShellExecuteExW for the argument text.
bool startProcess(const QString &program, const QString &argumentText);
bool startProcess(const QString &program, const QStringList &arguments);

QString toNativeSeparators(const QString &path);

// Whether a local path lies in the profile's cloud folder.
bool checkIsCloudFile(const QString &path);

class KOzmliteCommon
{
public:
    // Whether the suite's windows are in front of other applications'. Pass 0 for both.
    bool queryState(int kind, int flags) const;
};

const KOzmliteCommon *getOzmliteCommonInst();

} // namespace ozmlite
