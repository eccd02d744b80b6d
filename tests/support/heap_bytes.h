#pragma once

#include <QtGlobal>

#include <cstddef>

#include <malloc.h>

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's own count; its runtime has it, whether or not its headers are installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes that this process has allocated and not yet freed.
inline qint64 heapBytes()
{
#ifdef __SANITIZE_ADDRESS__
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}
