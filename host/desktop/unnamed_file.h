#pragma once

#include <QString>

namespace desktop {

// A file made in a folder with no name, so that nobody sees it before it is whole; it gets its name
// at the end, and only where that name is free. Until then only the user may open it. A file system
// that cannot make a file without a name gets one under a hidden name, which goes when the object
// does.
class UnnamedFile
{
public:
    enum Naming { Named, NameTaken, Failed };

    explicit UnnamedFile(const QString &folder);
    ~UnnamedFile();

    // Fills the file with the whole content of the user's own regular file `source`, never read
    // through a link at its end, gives it the
    // permissions of that file less the others' right to write, and sees that it has reached the
    // disk. False, with a problem, when any of that did not happen.
    bool copyFrom(const QString &source);
    // Gives the filled file the name in its folder. A name that is there already, even one that
    // leads nowhere, is left as it is.
    Naming name(const QString &fileName);

    // What went wrong, for a log line; empty while nothing has.
    QString problem() const { return m_problem; }

private:
    Q_DISABLE_COPY_MOVE(UnnamedFile)

    bool fail(const QString &what);

    int m_folder = -1;
    int m_descriptor = -1;
    // Only where the file had to be given a hidden name.
    QByteArray m_hiddenName;
    QString m_problem;
};

} // namespace desktop
