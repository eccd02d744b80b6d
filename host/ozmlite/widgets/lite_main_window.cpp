/*
 * Blocks and restores input by disabling the central widget, if any.
 */
#include "ozmlite/widgets/lite_main_window.h"

void KLiteMainWindow::showToggleModeLoadingMask(bool shown)
{
    if (QWidget *document = centralWidget())
        document->setEnabled(!shown);
}
