#pragma once

class KxWebViewContainer;
class QWidget;

// A page that has the focus keeps every key. This hands Escape on to its window's event filters.
void passEscapeToWindow(KxWebViewContainer *container, QWidget *window);
