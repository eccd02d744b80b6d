#pragma once

class QThread;

// Terminating a thread can leave locks held, and on a busy machine a healthy one may be late. So it
// is only for when the process is about to end.
enum class LateThread { LetEnd, Terminate };

// Ends the thread's event loop, waits for it and deletes the thread object. A thread that still
// runs after that is deleted whenever it does end.
void stopAndDeleteThread(QThread *thread, int waitMs, LateThread whenLate);
