#pragma once

class QThread;

// Ends the thread's event loop and deletes the thread object. A thread that has not ended after
// `waitMs` is terminated; one that outlives even that is deleted whenever it does end.
void stopAndDeleteThread(QThread *thread, int waitMs);
