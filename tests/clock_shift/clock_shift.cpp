// Preloaded into a program, this sets its wall clock: every reading of the time of day is moved by
// the whole seconds written in the file that CLOCK_SHIFT_FILE names, read anew at each reading, so
// that a test can set the clock back and forth while the program runs. Monotonic clocks are left
// as they are, as a set system clock leaves them.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace {

time_t shiftSeconds()
{
    const char *path = std::getenv("CLOCK_SHIFT_FILE");
    const int file = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (file < 0)
        return 0;
    char text[32] = {};
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    return length > 0 ? time_t(std::strtoll(text, nullptr, 10)) : 0;
}

bool isWallClock(clockid_t clock)
{
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE || clock == CLOCK_TAI;
}

template<typename Function>
Function next(Function, const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int clock_gettime(clockid_t clock, struct timespec *time) __THROW
{
    static const auto real = next(&clock_gettime, "clock_gettime");
    const int result = real(clock, time);
    if (result == 0 && isWallClock(clock))
        time->tv_sec += shiftSeconds();
    return result;
}

int gettimeofday(struct timeval *__restrict time, void *__restrict zone) __THROW
{
    static const auto real = next(&gettimeofday, "gettimeofday");
    const int result = real(time, zone);
    if (result == 0)
        time->tv_sec += shiftSeconds();
    return result;
}

time_t time(time_t *seconds) __THROW
{
    static const auto real = next(&time, "time");
    const time_t now = real(nullptr) + shiftSeconds();
    if (seconds)
        *seconds = now;
    return now;
}

} // extern "C"
