/*
 * Keeps at most one fault for each method, beside the callbacks of its held requests.
 */
#include "syncservice/faults.h"

namespace syncservice {

void Faults::set(const QString &method, const Fault &fault)
{
    m_faults.insert(method, fault);
}

void Faults::clear(const QString &method)
{
    m_faults.remove(method);
    // The list leaves m_held before its callbacks run, so one that holds again starts a new list.
    for (const auto &resume : m_held.take(method))
        resume();
}

std::optional<Fault> Faults::take(const QString &method)
{
    const auto fault = m_faults.find(method);
    // A fault set with times 2 applies twice, then stays stored at 0 and no longer applies.
    if (fault == m_faults.end() || fault->times == 0)
        return std::nullopt;
    if (fault->times > 0)
        --fault->times;
    return *fault;
}

void Faults::hold(const QString &method, std::function<void()> resume)
{
    m_held[method].append(resume);
}

} // namespace syncservice
