#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace syncservice {

// A way in which a test wants a method to misbehave.
struct Fault
{
    enum Kind { Fail, Garble, Answer, Delay, Stall };

    Kind kind = Fail;
    int times = -1; // negative: until cleared
    int delayMs = 0;
    std::string reply;
};

class Faults
{
public:
    void set(const QString &method, const Fault &fault);
    // Also resumes the method's held requests.
    void clear(const QString &method);

    // The fault that applies to one request, which counts against its times.
    std::optional<Fault> take(const QString &method);
    void hold(const QString &method, std::function<void()> resume);

private:
    QHash<QString, Fault> m_faults;
    QHash<QString, QList<std::function<void()>>> m_held;
};

} // namespace syncservice
