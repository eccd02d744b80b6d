#pragma once

#include <QString>

// Whether the file is one of the suite's encrypted documents, which begin with "NUVSECDOC". False
// for an empty path and for a file that cannot be read.
// The host's own name, which callers use as it stands.
bool _ozm_IsSecurityDocFile(const QString &path); // NOLINT(bugprone-reserved-identifier)
