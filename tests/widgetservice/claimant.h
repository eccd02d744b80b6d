#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

// Rules under which "high" shows the requests of "asker".
inline constexpr char claimantRules[] = R"([KNuvCloudWidgetType_TestWindow]
    asker\level=10
    asker\allowShowOuterWidget=true
    high\level=20
    high\allowShowWidgetByOuter=true
)";

// The end of the log of every process, for a failure's message.
std::string logTail();

// The claimant: a process of caller type "high" that shows the requests of "asker" and stops
// itself at one step.
class Claimant
{
public:
    enum Step { AfterItsGrant, BeforeItsClaim };

    explicit Claimant(Step step);
    ~Claimant();

    bool isStopped() const;
    bool comesToStop();

    void resume();
    void kill();
    void closeWindows() { m_process.write("close\n"); }

    QStringList lines();
    QStringList shownIds() { return lines().filter("shown ").replaceInStrings("shown ", ""); }

private:
    void signal(int number);

    QProcess m_process;
    QString m_read;
};
