#pragma once

#include <zeph/types.h>

namespace syncservice {

constexpr int stateRefused = 100;

// Thrown by a method to turn its request down.
struct Refusal
{
    QString result;
    QString message = {};
    int state = stateRefused;

    // Readable as the reply of any method.
    ZephIpcResult toReply() const;
};

} // namespace syncservice
