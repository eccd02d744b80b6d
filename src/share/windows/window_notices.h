#pragma once

#include "share/windows/window_context.h"

class KLiteContentDlg;

// What a share window tells the user, and the suite's windows around it.

void showWindowToast(ShareWindowContext &window, ToastType type, const QString &text,
                     const QPoint &offset, int durationMs);

// Why the file of a page's message cannot be sent or exported.
QString errorToastText(const QJsonObject &message, ShareGeneration generation);

// Both dialogs delete themselves.
KLiteContentDlg *showNetworkErrorDialog(QWidget *window);
void showStopCollaborationFailure(QWidget *window, const QString &text);

void hideToggleModeLoadingMask(QWidget *window);
void notifyWebPageLoadFinished(ShareWindowContext &window, const QJsonObject &message);
